// The built-in pipeline diagram: its layout as a user sees it, and the paths
// that real calls light, run through the calls model as steps run them.

#include "epc/EPCFlowView.h"
#include "tests/EpcTestSupport.h"

using namespace EpcTest;

namespace {

QRectF Frame(const EPCViewItem* view)
{
    return QRectF(view->pos(), view->boundingRect().size());
}

// Whether the point lies on the rectangle's outline.
bool OnEdge(const QPointF& p, const QRectF& r)
{
    const qreal e = 0.01;
    const bool withinX = p.x() > r.left() - e && p.x() < r.right() + e;
    const bool withinY = p.y() > r.top() - e && p.y() < r.bottom() + e;
    return (withinY && (qAbs(p.x() - r.left()) < e || qAbs(p.x() - r.right()) < e))
        || (withinX && (qAbs(p.y() - r.top()) < e || qAbs(p.y() - r.bottom()) < e));
}

class EpcPipeline : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        scene = std::make_unique<EPCGraphicsScene>(nullptr);
        QObject::connect(CallsModel::GetInstance(), &CallsModel::CallsExecuted, scene.get(),
                         [this](int id, const QString& argument) { scene->ActivateEPCEvent(id, argument); });
    }
    bool Active(const char* name) const
    {
        const EPCModelItemObject* item = scene->GetItems().value(name);
        EXPECT_NE(item, nullptr) << name;
        return item && item->GetState()->IsActive();
    }
    void ExpectLit(const std::vector<const char*>& lit, const std::vector<const char*>& dark) const
    {
        for (const char* name : lit)
            EXPECT_TRUE(Active(name)) << name;
        for (const char* name : dark)
            EXPECT_FALSE(Active(name)) << name;
    }

    std::unique_ptr<EPCGraphicsScene> scene;
};

const Program Triangle = {
    { "glBegin", { "GL_TRIANGLES" } },
    { "glColor4f", { "1", "0", "0", "1" } },
    { "glVertex4f", { "-0.8", "-0.7", "0", "1" } },
};

} // namespace

// Every item is built, stands alone, and takes its control input first;
// every route joins its pictures.
TEST_F(EpcPipeline, EveryPictureStandsAloneAndEveryRouteJoinsItsPictures)
{
    const QMap<QString, EPCModelItemObject*>& items = scene->GetItems();
    EXPECT_EQ(items.size(), 403);
    EXPECT_EQ(scene->GetFlows().size(), 455);
    EXPECT_EQ(scene->GetViews().size(), 858);
    EXPECT_EQ(scene->GetViews().value("glVertex")->pos(), QPointF(100, 100));

    QStringList faults;
    const QStringList names = items.keys();
    for (int i = 0; i < names.size(); ++i) {
        const QRectF a = Frame(items[names[i]]->GetView());
        for (int j = i + 1; j < names.size(); ++j) {
            const QRectF both = a.intersected(Frame(items[names[j]]->GetView()));
            if (both.width() > 0.01 && both.height() > 0.01)
                faults << names[i] + " overlaps " + names[j];
        }
        if (const auto* function = dynamic_cast<const EPCFunctionModel*>(items[names[i]])) {
            if (function->m_Inputs.isEmpty() || dynamic_cast<EPCInformationModel*>(function->m_Inputs[0]->GetSource()))
                faults << names[i] + " has no control input first";
        }
    }
    for (auto it = scene->GetFlows().constBegin(); it != scene->GetFlows().constEnd(); ++it) {
        const auto* view = static_cast<const EPCFlowView*>(scene->GetViews().value(it.key()));
        if (!OnEdge(view->GetFirstLine(), Frame(it.value()->GetSource()->GetView())))
            faults << it.key() + " leaves its source off its edge";
        if (!OnEdge(view->GetLastLine(), Frame(it.value()->GetTarget()->GetView())))
            faults << it.key() + " ends off its target's edge";
    }
    EXPECT_EQ(faults, QStringList());
}

TEST_F(EpcPipeline, ATriangleVertexTakesTheVertexPathIntoTheFrameBuffer)
{
    Run(Triangle);
    const std::vector<const char*> vertexPath = {
        "glVertex", "Check_between", "CheckBetweenXorBranch", "Storing_object_coordinates",
        "AfterCheckBetweenAndFork", "Calculating_eye_coordinates", "BeforePrimitiveAssemblingAndJoin",
        "Primitive_assembling", "Shading", "Check_culling_flag", "Polygon_rasterization", "Line_rasterization",
        "Point_rasterization", "FragmentsXorMerge", "Frame_buffer_control", "Drawing_into_left_back_buffer",
        "Drawing_into_right_back_buffer", "Left_back_buffer", "Coloring_without_lighting",
    };
    ExpectLit(vertexPath, { "IgnoredGlVertexCommand", "Lighting", "Polygon_culling", "Selection_encoding",
                            "Feedback_encoding", "Drawing_into_left_front_buffer", "Fog_application" });
    // Every path of the vertex is lit red all the way: its marks stay lit.
    EXPECT_TRUE(scene->GetItems().value("Frame_buffer_control")->GetState()->IsFullyLit());

    Run({ { "glEnd", {} }, { "glEnable", { "GL_LIGHTING" } } });
    Run(Triangle);
    ExpectLit({ "Check_color_material_flag", "Calculating_material", "Lighting", "Frame_buffer_control" },
              { "Coloring_without_lighting", "Calculating_color_material" });

    // Outside glBegin/glEnd the vertex is ignored.
    Run({ { "glEnd", {} }, { "glVertex4f", { "0", "0", "0", "1" } } });
    ExpectLit({ "glVertex", "Check_between", "IgnoredGlVertexCommand" }, { "Storing_object_coordinates" });
}

TEST_F(EpcPipeline, CapabilityCallsLightTheirEventsAndUnknownOnesWarn)
{
    const char* const lights = "glEnable(GL_LIGHT0):glEnable(GL_LIGHT1):glEnable(GL_LIGHT2):glEnable(GL_LIGHT3):"
                               "glEnable(GL_LIGHT4):glEnable(GL_LIGHT5):glEnable(GL_LIGHT6):glEnable(GL_LIGHT7)";
    Run({ { "glEnable", { "GL_FOG" } } });
    ExpectLit({ "glEnable(GL_FOG)", "Enabling_fog_flag", "Fog_flag" }, { "Check_fog_flag" });
    Run({ { "glDisable", { "GL_LIGHT0" } } });
    ExpectLit({ lights, "Setting_light_flag", "Lights_flags" }, { "glEnable(GL_FOG)", "Fog_flag" });
    EXPECT_EQ(scene->GetLastExecutedEvent(), scene->GetItems().value(lights));

    // A call without an event darkens the path; its event stays recorded.
    MessageCollector warnings(QtWarningMsg);
    Run({ { "glFinish", {} }, { "glEnable", { "GL_TEXTURE_2D" } } });
    const QString missing = "Warning in EPCScene: Not found epc event with name = \"%1\"";
    EXPECT_EQ(Warnings(warnings).filter("EPCScene"),
              (QStringList { missing.arg("glFinish"), missing.arg("glEnable(GL_TEXTURE_2D)") }));
    ExpectLit({}, { lights, "Lights_flags" });
    EXPECT_EQ(scene->GetLastExecutedEvent(), scene->GetItems().value(lights));
    EXPECT_NE(scene->FindEventView("glVertex"), nullptr);
    for (const char* name : { "glVertex4f", "Check_between", "glEnable(GL_LIGHT0)", "" })
        EXPECT_EQ(scene->FindEventView(name), nullptr) << name;
}
