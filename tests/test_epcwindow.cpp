// The diagram's dock in the running workbench: steps, Reset, dimming, zoom, search, clicks, Insert entries.

#include <QDomDocument>
#include <QFile>
#include <QGraphicsColorizeEffect>
#include <QGraphicsTextItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QWheelEvent>

#include "core/MemorySteps.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "epc/EPCFlowView.h"
#include "epc/EPCNodeViews.h"
#include "program/RenderingGLWidget.h"
#include "program/SelectCallDialog.h"
#include "tests/EpcTestSupport.h"
#include "tests/MainWindowTestSupport.h"
#include "tests/SeenProgram.h"
#include "ui/StateAttributeDialogMap.h"
#include "ui/StateAttributesDialog.h"

using namespace MainWindowTest;

namespace {

class EpcWindow : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        auto* dock = window->findChild<EPCDockWidget*>("m_EPCWidget");
        ASSERT_NE(dock, nullptr);
        view = dock->GetGraphicsView();
        scene = dock->GetGraphicsScene();
    }
    EPCViewItem* View(const char* name) const { return scene->GetViews().value(name); }
    qint64 Shown(const char* name) const { return View(name)->pixmap().cacheKey(); }
    static qint64 Picture(const QString& resource) { return EPCPicture(resource).cacheKey(); }
    // Whether the view shows the item whole, at about a tenth of the view's width.
    bool Focused(const char* name) const
    {
        const QRect shown = view->mapFromScene(View(name)->sceneBoundingRect()).boundingRect();
        const int width = view->viewport()->width();
        return view->viewport()->rect().contains(shown) && shown.width() > width / 20 && shown.width() < width / 5;
    }
    // Turns the wheel over the view by the angle, in eighths of a degree.
    void TurnWheel(int angle)
    {
        QWheelEvent wheel(QPointF(50, 50), view->mapToGlobal(QPoint(50, 50)), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
    }
    // Clicks the item where the view shows it, once the view shows it.
    void Click(QGraphicsItem* item, Qt::MouseButton button)
    {
        view->FocusEpcEvent(item);
        const QPoint at = view->mapFromScene(item->sceneBoundingRect().center() + QPointF(0, 20));
        QTest::mouseClick(view->viewport(), button, Qt::NoModifier, at);
    }
    EPCGraphicsView* view = nullptr;
    EPCGraphicsScene* scene = nullptr;
};

// The events of the built-in scheme, counted in its document.
int SchemeEvents()
{
    QFile file(EPCGraphicsScene::BuiltInScheme);
    QDomDocument document;
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(document.setContent(&file));
    int events = 0;
    const QDomNodeList items = document.elementsByTagName("item");
    for (int i = 0; i < items.size(); ++i)
        events += items.item(i).toElement().attribute("type") == "EPCEvent";
    return events;
}

} // namespace

// A stop's darkening, made ready as a load makes it ready before it takes the file's program in, shows nothing until it
// is shown. Taken back, or made ready while the memory runs out, it leaves the diagram as it was, dimmed or not: the
// next step and the next Reset draw what they draw without it.
TEST_F(EpcWindow, ADarkeningMadeReadyShowsNothingAndTakenBackLeavesNoTrace)
{
    auto* dock = window->findChild<EPCDockWidget*>("m_EPCWidget");
    AddTriangleProgram();
    model->SetAutoViewSource(false);
    for (const bool dimmed : { false, true }) {
        SCOPED_TRACE(dimmed ? "dimmed" : "not dimmed");
        view->ProcessMenuAction(dimmed ? view->GetDimInactiveAction() : view->GetUndimInactiveAction());
        // Without a darkening made ready: the start, glClearColor, glClear, glBegin; then glColor4f and a Reset.
        PressTimes(window.get(), Qt::Key_F10, 4);
        PressTimes(window.get(), Qt::Key_F10, 1);
        const QString stepped = SeenDiagram();
        const QImage steppedPicture = DiagramPicture();
        Reset(QMessageBox::Yes);
        const QString reset = SeenDiagram();
        const QImage resetPicture = DiagramPicture();
        // The same, with the darkening made ready before the step, once taken back and once failing.
        for (const bool failing : { false, true }) {
            SCOPED_TRACE(failing ? "failing" : "taken back");
            PressTimes(window.get(), Qt::Key_F10, 4);
            const QString before = SeenDiagram();
            const QImage beforePicture = DiagramPicture();
            ASSERT_TRUE(before.startsWith("last event glBegin, View Current Call offered 1"));
            if (failing) {
                MemorySteps::FailFrom(1);
                EXPECT_THROW(dock->PrepareStop(), std::bad_alloc);
                MemorySteps::FailFrom(0);
            } else {
                dock->PrepareStop();
                EXPECT_EQ(DifferingPixels(DiagramPicture(), beforePicture), 0) << "nothing shows the darkening";
                dock->DropPreparedStop();
            }
            EXPECT_EQ(SeenDiagram().toStdString(), before.toStdString());
            EXPECT_EQ(DifferingPixels(DiagramPicture(), beforePicture), 0);
            PressTimes(window.get(), Qt::Key_F10, 1);
            EXPECT_EQ(SeenDiagram().toStdString(), stepped.toStdString());
            EXPECT_EQ(DifferingPixels(DiagramPicture(), steppedPicture), 0);
            Reset(QMessageBox::Yes);
            EXPECT_EQ(SeenDiagram().toStdString(), reset.toStdString());
            EXPECT_EQ(DifferingPixels(DiagramPicture(), resetPicture), 0);
        }
        // Made ready and shown, it is the stop's darkening.
        PressTimes(window.get(), Qt::Key_F10, 1 + 4);
        dock->PrepareStop();
        Reset(QMessageBox::Yes);
        EXPECT_EQ(SeenDiagram().toStdString(), reset.toStdString());
        EXPECT_EQ(DifferingPixels(DiagramPicture(), resetPicture), 0);
    }
}

// With dimming on a stop greys every node that nothing lights, also when no event is recorded.
TEST_F(EpcWindow, WithDimmingOnAStopWithoutAnEventGreysWhatShowsPlain)
{
    auto* dock = window->findChild<EPCDockWidget*>("m_EPCWidget");
    view->ProcessMenuAction(view->GetDimInactiveAction());
    ASSERT_EQ(scene->GetLastExecutedEvent(), nullptr);
    ASSERT_EQ(Shown("Setting_fog"), Picture(":/images/EPCFunctionGray"));
    View("Setting_fog")->SetNormalPixmap();
    ASSERT_EQ(Shown("Setting_fog"), Picture(":/images/EPCFunction"));
    dock->StateMachineStatusChanged(false);
    EXPECT_EQ(Shown("Setting_fog"), Picture(":/images/EPCFunctionGray"));
    EXPECT_FALSE(view->GetViewCurrentCallAction()->isEnabled());
}

TEST_F(EpcWindow, StepsLightThePathResetDarkensItAndTheViewZoomsSearchesAndAnswersClicks)
{
    EXPECT_FALSE(view->GetViewCurrentCallAction()->isEnabled());
    AddTriangleProgram();
    model->SetAutoViewSource(false);
    PressTimes(window.get(), Qt::Key_F10, 1 + 5); // the start, then glClearColor to the first glVertex4f
    auto* storing = static_cast<EPCNodeView*>(View("Storing_object_coordinates"));
    EXPECT_TRUE(storing->GetEffect()->isEnabled());
    EXPECT_TRUE(view->GetViewCurrentCallAction()->isEnabled());
    // Every arrow's head is solid, in its line's pen, on a lit path and off it, dashed lines' heads too.
    EXPECT_EQ(FlowsWithHeadsNotSolid().join('\n').toStdString(), "");
    // Dimming greys what the step left dark, and stays on across a Reset.
    const std::pair<const char*, const char*> pictures[] = {
        { "glVertex", "EventRed" },
        { "Frame_buffer_control", "FunctionRed" },
        { "IgnoredGlVertexCommand", "EventGray" },
        { "Setting_fog", "FunctionGray" },
        { "Fog", "InfoGray" },
        { "CheckFogEnabledFlagXorMerge", "XorRed" },
        { "MatricesXorMerge", "Xor" },
        { "Left_back_buffer", "InfoBlue" },
    };
    EXPECT_EQ(Shown("IgnoredGlVertexCommand"), Picture(":/images/EPCEvent"));
    view->ProcessMenuAction(view->GetDimInactiveAction());
    EXPECT_FALSE(view->GetDimInactiveAction()->isEnabled());
    EXPECT_TRUE(view->GetUndimInactiveAction()->isEnabled());
    for (const auto& row : pictures)
        EXPECT_EQ(Shown(row.first), Picture(QString(":/images/EPC") + row.second)) << row.first;
    Reset(QMessageBox::Yes);
    EXPECT_EQ(scene->GetLastExecutedEvent(), nullptr);
    EXPECT_FALSE(view->GetViewCurrentCallAction()->isEnabled());
    EXPECT_EQ(Shown("glVertex"), Picture(":/images/EPCEventGray"));
    EXPECT_EQ(FlowsWithHeadsNotSolid().join('\n').toStdString(), "") << "after the stop";
    view->ProcessMenuAction(view->GetUndimInactiveAction());
    EXPECT_EQ(Shown("glVertex"), Picture(":/images/EPCEvent"));
    EXPECT_FALSE(storing->GetEffect()->isEnabled());
    EXPECT_FALSE(scene->GetItems().value("Check_between")->GetState()->IsActive());
    // With the automatic view on, a step centres its event.
    model->SetAutoViewSource(true);
    PressTimes(window.get(), Qt::Key_F10, 1 + 3);
    EXPECT_EQ(scene->GetLastExecutedEvent(), scene->GetItems().value("glBegin"));
    EXPECT_TRUE(Focused("glBegin"));
    // View all shows the whole diagram; Plus and each turn of the wheel away zoom in by a tenth, Minus out by one.
    view->ProcessMenuAction(view->GetViewAllAction());
    EXPECT_NEAR(view->transform().m11(), 0.03, 1e-9);
    QTest::keyClick(view, Qt::Key_Plus);
    EXPECT_NEAR(view->transform().m11(), 0.033, 1e-9);
    for (int i = 0; i < 3; ++i)
        TurnWheel(120);
    EXPECT_NEAR(view->transform().m11(), 0.033 * 1.331, 1e-9);
    TurnWheel(-120);
    QTest::keyClick(view, Qt::Key_Minus);
    EXPECT_NEAR(view->transform().m11(), 0.033 * 1.331 * 0.81, 1e-9);
    QLineEdit* search = window->findChild<QLineEdit*>();
    ASSERT_NE(search, nullptr);
    // A known event is centred; anything else is refused in a box, which shows markup as typed, and a search text of
    // thousands of characters cut to a third of the screen's width in the font of the box's label, at whatever
    // resolution: every box stays within half the screen, each word of its text inside its label, whatever font the
    // view itself has, and also where the label's font is not the box's (a style sheet's).
    const QString endless = QString("glVertexAndMore").repeated(200);
    const QString cut = QString::fromUtf8("OpenGLFunction (glVertexAndMore)+[A-Za-z]*\u2026 is not recognized\\.");
    const int room = view->screen()->availableGeometry().width() / 3;
    const QFont viewFont = view->font();
    QFont tinyFont = viewFont;
    tinyFont.setPixelSize(2);
    const struct
    {
        QString name;
        QString text;
        bool tinyView;
        const char* labelStyle;
    } searches[] = {
        { "glBegin", "", false, "" },
        { "glVertex4f", QRegularExpression::escape("OpenGLFunction glVertex4f is not recognized."), false, "" },
        { "", QRegularExpression::escape("OpenGLFunction  is not recognized."), false, "" },
        { "<b>big</b><img src=x>",
          QRegularExpression::escape("OpenGLFunction <b>big</b><img src=x> is not recognized."), false, "" },
        { endless, cut, false, "" },
        { endless, cut, true, "" },
        { endless, cut, false, "QMessageBox QLabel { font-size: 24px; }" }
    };
    for (const auto& row : searches) {
        view->setFont(row.tinyView ? tinyFont : viewFont);
        view->setStyleSheet(row.labelStyle);
        search->setText(row.name);
        int width = 0;
        QStringList outside;
        const std::vector<SeenBox> boxes = BoxesOf(
            [&] { QTest::keyClick(search, Qt::Key_Return); }, { BoxAnswers::As<QMessageBox>([&](QMessageBox* box) {
                width = box->width();
                const QLabel* label = box->findChild<QLabel*>("qt_msgbox_label");
                ASSERT_NE(label, nullptr);
                const QFontMetrics shown = label->fontMetrics();
                EXPECT_EQ(*row.labelStyle == 0, label->font() == box->font()) << label->font().toString().toStdString();
                for (const QString& word : label->text().split(' '))
                    if (shown.horizontalAdvance(word) > label->contentsRect().width())
                        outside << word.left(20);
                // The name as cut: within the room in the label's font, and no letter shorter than it needs to be.
                const QString name = label->text().section(' ', 1, 1);
                if (name.endsWith(QChar(0x2026))) {
                    EXPECT_LE(shown.horizontalAdvance(name), room);
                    EXPECT_GT(shown.horizontalAdvance(name), room - shown.horizontalAdvance('M'));
                }
                box->button(QMessageBox::Ok)->click();
            }) });
        if (row.text.isEmpty()) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_TRUE(Focused("glBegin"));
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u) << row.name.left(20).toStdString();
        EXPECT_EQ(boxes[0].title, "Unknown OpenGL function name!");
        EXPECT_TRUE(QRegularExpression("\\A" + row.text + "\\z").match(boxes[0].text).hasMatch())
            << boxes[0].text.left(80).toStdString();
        EXPECT_EQ(boxes[0].format, Qt::PlainText);
        EXPECT_LE(width, window->screen()->availableGeometry().width() / 2) << row.name.left(20).toStdString();
        EXPECT_EQ(outside, QStringList()) << row.name.left(20).toStdString();
    }
    view->setStyleSheet(QString());
    // A left click on information shows its dialog, a right click nothing; an event's menu inserts its call.
    StateAttributesDialog* dialog = StateAttributeDialogMap::Instance()->GetDialog("Current color");
    ASSERT_NE(dialog, nullptr);
    Click(View("Current_color"), Qt::RightButton);
    EXPECT_FALSE(dialog->isVisible());
    Click(View("Current_color"), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    dialog->hide();
    const int before = CallsTest::Lines().size();
    AddCalls({ { "glFinish", {} } });
    // Right-click on the fog event, then choose its glDisable entry; an entry of no call inserts nothing.
    QStringList entries;
    QTimer::singleShot(200, [&entries] {
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            entries << action->text();
        menu->setActiveAction(menu->actions().value(entries.indexOf("Insert glDisable(GL_FOG)")));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    Click(View("glEnable(GL_FOG)"), Qt::RightButton);
    scene->FindEventView("glEnable(GL_FOG)")->ProcessMenuChoice("Insert glEnable(GL_POINT_SMOOTH)");
    EXPECT_EQ(entries, (QStringList { "Insert glEnable(GL_FOG)", "Insert glDisable(GL_FOG)" }));
    EXPECT_EQ(CallsTest::Lines().mid(before), (QStringList { "glFinish( );", "glDisable( GL_FOG );" }));
    const QList<QAction*> vertex = scene->FindEventView("glVertex")->GetMenu()->actions();
    ASSERT_EQ(vertex.size(), 1);
    EXPECT_EQ(vertex[0]->text(), QStringLiteral("&Insert glVertex"));
    EXPECT_EQ(vertex[0]->statusTip(), QStringLiteral("Insert call"));
    EXPECT_TRUE(scene->FindEventView("IgnoredGlVertexCommand")->GetMenu()->actions().isEmpty());
    // Another event's entry opens the call dialog preset to its first function; cancelling inserts nothing.
    QString preset;
    BoxesOf([&] { scene->FindEventView("glColor")->ProcessMenuChoice("&Insert glColor"); },
            { BoxAnswers::As<SelectCallDialog>([&](SelectCallDialog* call) {
                preset = call->GetFunction()->GetName();
                call->reject();
            }) });
    EXPECT_EQ(preset, QStringLiteral("glColor3b"));
    EXPECT_EQ(CallsTest::Lines().size(), before + 2);
    // An event of several capabilities offers both calls of each, and inserts the one chosen.
    const char* const lights = "glEnable(GL_LIGHT0):glEnable(GL_LIGHT1):glEnable(GL_LIGHT2):glEnable(GL_LIGHT3):"
                               "glEnable(GL_LIGHT4):glEnable(GL_LIGHT5):glEnable(GL_LIGHT6):glEnable(GL_LIGHT7)";
    QStringList offered;
    for (const QAction* action : scene->FindEventView(lights)->GetMenu()->actions())
        offered << action->text();
    QStringList both;
    for (int light = 0; light < 8; ++light) {
        both << QString("Insert glEnable(GL_LIGHT%1)").arg(light);
        both << QString("Insert glDisable(GL_LIGHT%1)").arg(light);
    }
    EXPECT_EQ(offered, both);
    scene->FindEventView(lights)->ProcessMenuChoice("Insert glDisable(GL_LIGHT3)");
    EXPECT_EQ(CallsTest::Lines().mid(before + 2), QStringList { "glDisable( GL_LIGHT3 );" });
}

// Each event, lit as a step lights it (by its call; one that no call stands for, recorded as lit), then centred by
// View Source and by the search, stands within 4 px of the middle of a floated 1600x1110 diagram, and a click there
// hits it. Widened only, to four times its height, the view centres the events at the diagram's left, right, top and
// bottom too.
TEST_F(EpcWindow, ViewSourceAndTheSearchCentreEveryEvent)
{
    QDockWidget* dock = Dock(window.get(), "m_EPCWidget");
    dock->setFloating(true);
    dock->resize(1600, 1110);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dock));
    RenderingGLWidget::Singleton()->makeCurrent(); // the activation reads OpenGL state, as inside a step
    QMap<QString, EPCEventView*> events;
    for (auto it = scene->GetItems().cbegin(); it != scene->GetItems().cend(); ++it)
        if (EPCEventView* event = scene->FindEventView(it.key()))
            events.insert(it.key(), event);
    EXPECT_EQ(events.size(), SchemeEvents());
    const auto centre = [this](const QString& name, EPCEventView* event) {
        const QString call = scene->GetEventAliases().key(name);
        const bool capability = call.startsWith("glEnable(");
        if (OpenGLFunction* function = OpenGLFunctionRegistry::GetInstance()->FindByBaseName(capability ? "glEnable"
                                                                                                        : call))
            scene->ActivateEPCEvent(function->GetId(), capability ? call.mid(9, call.size() - 10) : QString());
        else
            scene->SetLastExecutedEvent(scene->GetItems().value(name));
        ASSERT_EQ(scene->GetLastExecutedEvent(), scene->GetItems().value(name)) << qPrintable(name);
        for (const bool search : { false, true }) {
            if (search)
                view->FocusEpcEvent(name);
            else
                view->ViewSource();
            QApplication::processEvents();
            const QPoint middle = view->viewport()->rect().center();
            const QPoint off = view->mapFromScene(event->sceneBoundingRect().center()) - middle;
            const QGraphicsItem* hit = view->itemAt(middle);
            // The caption on the event counts as the event.
            const QGraphicsItem* hitEvent = hit && hit->parentItem() == event ? event : hit;
            const std::string where = name.toStdString() + (search ? " searched" : " viewed") + " in "
                + std::to_string(view->width()) + "x" + std::to_string(view->height());
            EXPECT_LE(qMax(qAbs(off.x()), qAbs(off.y())), 4) << where << " lands off by " << off.x() << ", " << off.y();
            EXPECT_EQ(hitEvent, event) << where;
        }
    };
    for (auto it = events.cbegin(); it != events.cend(); ++it)
        centre(it.key(), it.value());
    dock->resize(4 * dock->height(), dock->height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->width() > 3 * view->height(); }));
    // How far out an event stands towards each end.
    const std::function<qreal(const QRectF&)> ends[] = { [](const QRectF& r) { return -r.left(); },
                                                         [](const QRectF& r) { return r.right(); },
                                                         [](const QRectF& r) { return -r.top(); },
                                                         [](const QRectF& r) { return r.bottom(); } };
    for (const auto& out : ends) {
        const auto it = std::max_element(events.cbegin(), events.cend(),
                                         [&out](const EPCEventView* a, const EPCEventView* b) {
            return out(a->sceneBoundingRect()) < out(b->sceneBoundingRect());
        });
        centre(it.key(), it.value());
    }
}

// A step centres its event: the step of each event that sets what a branch decides on (at most four flows back:
// the event, its setter, the information set and the check that reads it), in a floated 1600x1110 diagram,
// shows the branch's labels whole wherever it shows the branch whole.
TEST_F(EpcWindow, AStepThatShowsABranchShowsItsLabels)
{
    QDockWidget* dock = Dock(window.get(), "m_EPCWidget");
    dock->setFloating(true);
    dock->resize(1600, 1110);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dock));
    auto shown = [this](const QGraphicsItem* item) {
        return view->viewport()->rect().contains(view->mapFromScene(item->sceneBoundingRect()).boundingRect());
    };
    QStringList faults;
    int branches = 0;
    int seen = 0;
    for (auto it = scene->GetItems().cbegin(); it != scene->GetItems().cend(); ++it) {
        if (it.value()->GetType() != EPCType_XorBranch && it.value()->GetType() != EPCType_OrBranch)
            continue;
        ++branches;
        QSet<EPCModelItem*> back { it.value() }; // the items at most four flows back
        for (int flows = 0; flows < 4; ++flows) {
            const QSet<EPCModelItem*> ring = back;
            for (const EPCFlowModel* flow : scene->GetFlows())
                if (ring.contains(flow->GetTarget()))
                    back.insert(flow->GetSource());
        }
        for (EPCModelItem* event : back) {
            if (event->GetType() != EPCType_Event)
                continue;
            scene->SetLastExecutedEvent(event);
            view->ViewSource();
            QApplication::processEvents();
            seen += shown(it.value()->GetView()) ? 1 : 0;
            for (const EPCFlowModel* flow : scene->GetFlows())
                if (const QGraphicsTextItem* label = static_cast<const EPCFlowView*>(flow->GetView())->GetLabel();
                    flow->GetSource() == it.value() && label && shown(it.value()->GetView()) && !shown(label))
                    faults << label->toPlainText() + " of " + it.key() + " in the step of " + event->GetName();
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join("\n"));
    EXPECT_GT(seen, branches / 2);
}

// The dock's notifications are slots, which a connection by name reaches; the view-source slot passes its flag on.
TEST_F(EpcWindow, TheDockTakesItsNotificationsAsSlotsAndPassesTheViewSourceFlagOn)
{
    auto* dock = window->findChild<EPCDockWidget*>("m_EPCWidget");
    const QMetaObject* meta = dock->metaObject();
    EXPECT_GE(meta->indexOfSlot("ActivateEPCEvent(int,QString)"), 0);
    EXPECT_GE(meta->indexOfSlot("StateMachineStatusChanged(bool)"), 0);
    EXPECT_GE(meta->indexOfSlot("EnableViewSourceActionSlot(bool)"), 0);
    QSignalSpy passed(dock, &EPCDockWidget::EnableViewSourceActionSignal);
    for (const bool on : { true, false }) {
        const bool invoked = QMetaObject::invokeMethod(dock, "EnableViewSourceActionSlot", Q_ARG(bool, on));
        EXPECT_TRUE(invoked);
        ASSERT_FALSE(passed.isEmpty());
        EXPECT_EQ(passed.takeLast().at(0).toBool(), on);
    }
    EXPECT_TRUE(passed.isEmpty());
}
