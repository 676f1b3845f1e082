// The scheme generator on small tables of its own: each rule of a correct layout stops a table that breaks
// it, with its message, and a table that keeps them all gives a document and counts no fault.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <ostream>

namespace {

struct Result
{
    int code;
    QString out, err;
};

// A tool of the build, run on files of a folder, and what it says.
Result RunTool(const char* tool, const QStringList& arguments,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(tool, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << tool;
    return { process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError() };
}

// The generator on the table, written into the folder with its document t.xml and its model t.model: the seed
// event glVertex stands in cell 0,0 of 300 by 200 cells.
Result Generate(const QString& lines, const QTemporaryDir& dir = QTemporaryDir())
{
    QFile table(dir.filePath("t.table"));
    EXPECT_TRUE(table.open(QIODevice::WriteOnly));
    table.write(("grid 300 200 200 140\nitem glVertex EPCEvent seed:100,100\n" + lines).toUtf8());
    table.close();
    return RunTool(
        TARNEL_MAKE_SCHEME,
        { table.fileName(), TARNEL_SCHEME_PICTURES, dir.filePath("t.xml"), "--model", dir.filePath("t.model") });
}

struct Rule
{
    const char* message;
    const char* lines;
    const char* start = "";
};

// The first lines of the rows about a branch B and a fork F with their targets. Fixed routes place their far
// items ("route"), "@" gives where a route meets its holder's side.
const char* const Branch = "item B EPCXorBranch route f\nitem T1 EPCFunction route\nflow glVertex B out:right:100\n";
const char* const Fork =
    "item F EPCAndFork 1,0\nitem T1 EPCFunction route\nitem T2 EPCFunction route\nflow glVertex F\n";
// A merge M of four inputs with its output to F: five routes for four corners, so it takes one on a slanted side.
const char* const Merge =
    "item M EPCXorMerge route\nitem F EPCFunction route\nitem E1 EPCEvent route\nitem E2 EPCEvent route\n"
    "item E3 EPCEvent route\nflow glVertex M out:right:200\nflow M F out:right:200\nflow E1 M in:down:100\n";
// Two inputs that cross on their way into M, whose type the row gives.
const char* const CrossingInputs =
    "item F EPCFunction route\nitem E1 EPCEvent route\nitem E2 EPCEvent route\nflow glVertex M out:right:200\n"
    "flow M F out:down:200\nflow E1 M in:left:200:down:100\nflow E2 M in:down:200:left:100\n";
const Rule Rules[] = {
    { "unknown type EPCMystery", "item A EPCMystery 1,0\nflow glVertex A\n" },
    { "A is listed twice", "item A EPCFunction 1,0\nitem A EPCFunction 2,0\nflow glVertex A\n" },
    { "only branches name a decision function", "item A EPCFunction 1,0 f\nflow glVertex A\n" },
    { "a flow end names no item listed above", "flow glVertex Nowhere\n" },
    { "a flow from an item to itself", "flow glVertex glVertex\n" },
    { "A and glVertex are linked twice", "item A EPCFunction 1,0\nflow glVertex A\nflow A glVertex\n" },
    { "a begin name on a flow that leaves no branch", "item A EPCFunction 1,0\nflow glVertex A Enabled\n" },
    { "two outputs of a branch share the begin name Enabled",
      "item B EPCXorBranch 1,0 f\nitem T1 EPCFunction 2,0\nitem T2 EPCFunction 2,1\nflow glVertex B\nflow B T1 "
      "Enabled\n"
      "flow B T2 Enabled\n" },
    { "an information item feeds E, which is not a function",
      "item I EPCInformation 1,0\nitem E EPCEvent 2,0\nflow glVertex I\nflow I E\n" },
    { "cannot place A (\"route\")", "item A EPCFunction route\nflow glVertex A out:auto\n" },
    { "A cannot be reached from the seed", "item A EPCFunction 1,0\n" },
    { "the fixed route does not reach a new item",
      "item A EPCFunction route\nitem B EPCFunction route\nflow glVertex A out:right:100\nflow glVertex B "
      "out:down:100\n"
      "flow A B out:down:200\n" },
    { "A stands at 400,100 instead of 1000,100", "item A EPCFunction 3,0\nflow glVertex A out:right:100\n" },
    { "A waits for ever for an automatic route",
      "item A EPCFunction 1,0\nitem C EPCFunction route\nitem B EPCFunction route\nflow glVertex A\nflow A C "
      "out:right:300\n"
      "flow C B out:down:200\nflow A B out:auto\n" },
    { "F registers an information input before its control input",
      "item S EPCFunction 1,0\nitem I EPCInformation route\nitem F EPCFunction route\nitem C EPCEvent route\nflow "
      "glVertex S\n"
      "flow S I out:down:200\nflow I F out:right:300\nflow C F in:up:200\n" },
    { "A and B overlap", "item A EPCFunction 1,0\nitem B EPCFunction 1,0\nflow glVertex A\nflow A B\n" },
    { "the route of B_T1 misses its pictures' outlines", "flow B T1 out:right:100@0.2\n", Branch },
    { "the route of glVertex_Check runs through a picture",
      "item X EPCInformation 1,0\nitem Check EPCFunction route\nflow glVertex Check out:right:600\nflow X Check "
      "in:place\n" },
    { "the caption of Words_enough_to_wrap_onto_more_lines_than_the_picture_holds meets the route of glVertex_F",
      "item Words_enough_to_wrap_onto_more_lines_than_the_picture_holds EPCInformation 1,0\nitem F EPCFunction route\n"
      "flow glVertex Words_enough_to_wrap_onto_more_lines_than_the_picture_holds\nflow glVertex F "
      "out:down:15:right:400\n" },
    { "the label Enabled of B_T1 overlaps the picture of Quite_a_long_information_name_to_wrap",
      "item Quite_a_long_information_name_to_wrap EPCInformation 1.4,-0.2\nflow B T1 Enabled out:right:400\n"
      "flow Quite_a_long_information_name_to_wrap T1 in:place\n",
      Branch },
    // Clear of the picture above it, under the caption that runs on below that picture.
    { "the label Enabled of B_T1 overlaps the caption of Words_enough_to_wrap_onto_more_lines_than_the_picture_holds",
      "item Words_enough_to_wrap_onto_more_lines_than_the_picture_holds EPCInformation 1.4,-0.6\nflow B T1 Enabled "
      "out:right:400\n"
      "flow Words_enough_to_wrap_onto_more_lines_than_the_picture_holds T1 in:place\n",
      Branch },
    { "the label Enabled of B_T1 stands 24 px from the first segment of its route, farther than 20 px",
      "flow B T1 Enabled out:up:10:right:300\n", Branch },
    { "the label Enabled of B_T1 stands 5 px from the route of glVertex_X, closer than 8 px",
      "item X EPCFunction route\nflow B T1 Enabled out:right:200\nflow glVertex X out:up:15:right:450:up:100\n",
      Branch },
    { "the label Enabled of B_T1 stands 9 px from its own route and 10 px from the route of B_T2, less than 8 px "
      "nearer its own",
      "item T2 EPCFunction route\nflow B T1 Enabled out:right:200\nflow B T2 Disabled out:up:20:right:600:down:60\n",
      Branch },
    { "the routes of glVertex_B and B_T1 cross at B", "flow B T1 out:up:20:left:60:down:100\n", Branch },
    { "the label Enabled of B_T1 falls out of the view that a step of glVertex gives, which shows its branch",
      "item B EPCXorBranch route f\nitem T1 EPCFunction route\nflow glVertex B out:right:800\nflow B T1 Enabled "
      "out:right:200\n" },
    { "the routes of F_T1 and F_T2 cross at F",
      "flow F T1 out:right:100:down:300\nflow F T2 out:down:100:right:300:down:300\n", Fork },
    { "the routes of E1_M and E2_M cross at M", CrossingInputs, "item M EPCXorMerge route\n" },
    { "the routes of E1_M and E2_M cross at M", CrossingInputs, "item M EPCOrMerge route\n" },
    { "the routes of E1_M and E2_M cross at M", CrossingInputs, "item M EPCAndJoin route\n" },
    { "the routes of F_T1 and F_T2 run side by side with less than 6 px between them over 90 px",
      "flow F T1 out:right:100:up:300@0.45\nflow F T2 out:right:150:down:300@0.55\n", Fork },
    { "the arrow heads of E1_M and E2_M on M touch",
      "item M EPCXorMerge route\nitem E1 EPCEvent route\nitem E2 EPCEvent route\nflow glVertex M out:down:200\n"
      "flow E1 M in:right:200@0.45\nflow E2 M in:up:100:right:14@0.55\n" },
    { "the arrow heads of E2_M and E3_M on M touch", "flow E2 M in:up:200@0.425\nflow E3 M in:left:140:up:80@0.575\n",
      Merge },
    { "the arrow heads of E2_M and E3_M on M touch", "flow E2 M in:up:200\nflow E3 M in:left:140:up:80@0.65\n", Merge },
    // Heads that do not cross but stand closer than a lit line's width: their strokes touch.
    { "the arrow heads of E2_M and E3_M on M touch", "flow E2 M in:up:200\nflow E3 M in:left:140:up:80@0.7\n", Merge },
    { "the route of B_T1 misses its pictures' outlines", "flow B T1 out:down:100@0.75\n", Branch },
};

} // namespace

TEST(SchemeGenerator, EveryRuleStopsASmallTableWithItsMessageAndAGoodTableCountsNoFault)
{
    const Result good = Generate("item Check EPCFunction 1,0\nflow glVertex Check\n");
    EXPECT_EQ(good.code, 0) << qPrintable(good.err);
    EXPECT_TRUE(good.out.contains("crossings inside a branch or merge 0, bundles 0, arrow heads together 0"))
        << qPrintable(good.out);
    // A merge of five routes takes the fifth on a slanted side, clear of the head in the corner beside it.
    const Result side = Generate(QString(Merge) + "flow E2 M in:up:200\nflow E3 M in:left:140:up:80@0.75\n");
    EXPECT_EQ(side.code, 0) << qPrintable(side.err);
    EXPECT_TRUE(
        side.out.contains("arrow tips on their outline 5 of 5, route starts on their outline 5 of 5\n"
                          "make_scheme: crossings inside a branch or merge 0, bundles 0, arrow heads together 0\n"))
        << qPrintable(side.out);
    for (const Rule& rule : Rules) {
        const Result run = Generate(QString(rule.start) + rule.lines);
        EXPECT_EQ(run.code, 1) << rule.message << "\n" << rule.start;
        EXPECT_TRUE(run.err.contains(rule.message)) << rule.message << "\n" << rule.start << qPrintable(run.err);
    }
}

// The document read back through the diagram's scene matches the generator's model; with one attribute written
// wrong, the read-back names what differs.
TEST(SchemeGenerator, TheReadBackTakesTheDocumentAndRefusesItWithOneAttributeWrong)
{
    QTemporaryDir dir;
    const Result generated = Generate(
        "item F EPCFunction route\nitem B EPCXorBranch route f\nitem T EPCFunction route\n"
        "flow glVertex F out:down:100:right:300@0.3\nflow F B out:right:100\nflow B T Enabled out:right:200\n",
        dir);
    ASSERT_EQ(generated.code, 0) << qPrintable(generated.err);
    const Result right = RunTool(TARNEL_CHECK_SCHEME, { dir.filePath("t.xml"), dir.filePath("t.model") });
    EXPECT_EQ(right.code, 0) << qPrintable(right.err);
    // A document, or a model, with one text replaced.
    const struct
    {
        const char* file;
        const char* from;
        const char* to;
        const char* message;
    } wrongs[] = {
        { "t.xml", "in_offset", "out_offset", "the scene puts F at 500 240 200 80, the model at 460 240 200 80" },
        { "t.xml", "paths=\"right:200\"", "paths=\"right:200:up:0\"",
          "the scene lays the route of B_T through 840 280 1040 280 1040 280, the model through 840 280 1040 280" },
        { "t.xml", " flow_begin_name=\"Enabled\"", "", "the scene shows no label on the route of B_T" },
        { "t.model", "caption F 460 240 200 25", "caption F 460 240 200 26",
          "the scene puts the caption on F at 460 240 200 25, the model at 460 240 200 26" },
        { "t.model", "caption T 1040 240 200 25\n", "", "the scene shows a caption on T, which the model lacks" },
    };
    for (const auto& wrong : wrongs) {
        SCOPED_TRACE(wrong.message);
        QFile file(dir.filePath(wrong.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        file.close();
        ASSERT_TRUE(written.contains(wrong.from)) << wrong.from;
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(written).replace(wrong.from, wrong.to));
        file.close();
        const Result refused = RunTool(TARNEL_CHECK_SCHEME, { dir.filePath("t.xml"), dir.filePath("t.model") });
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(written);
        file.close();
        EXPECT_EQ(refused.code, 1);
        EXPECT_TRUE(refused.err.contains(wrong.message)) << qPrintable(refused.err);
    }
}

// The built-in scheme made and read back on another machine: one that has no fonts at all, or one whose desktop tells
// Qt another resolution (a 150% desktop). The texts are measured and drawn in the program's own fonts, at their pixel
// sizes, so the document and the model are the build's byte for byte, and the scene lays out the same captions and
// labels.
struct OtherMachine
{
    const char* name;
    const char* variable;
    const char* value;
};
void PrintTo(const OtherMachine& machine, std::ostream* out)
{
    *out << machine.variable << '=' << machine.value;
}

class SchemeOnOtherMachine : public testing::TestWithParam<OtherMachine>
{
};

TEST_P(SchemeOnOtherMachine, MakesTheSameSchemeAndReadsItBack)
{
    QTemporaryDir dir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString value = GetParam().value;
    if (value.isEmpty()) {
        QFile config(dir.filePath("fonts.conf"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QString("<?xml version=\"1.0\"?>\n<fontconfig><cachedir>%1</cachedir></fontconfig>\n")
                         .arg(dir.path())
                         .toUtf8());
        value = config.fileName();
    }
    environment.insert(GetParam().variable, value);
    const Result made = RunTool(
        TARNEL_MAKE_SCHEME,
        { TARNEL_SCHEME_TABLE, TARNEL_SCHEME_PICTURES, dir.filePath("t.xml"), "--model", dir.filePath("t.model") },
        environment);
    ASSERT_EQ(made.code, 0) << qPrintable(made.err);
    for (const char* suffix : { "xml", "model" }) {
        QFile built(QString(TARNEL_BUILT_SCHEME ".") + suffix);
        QFile again(dir.filePath("t.") + suffix);
        ASSERT_TRUE(built.open(QIODevice::ReadOnly)) << suffix;
        ASSERT_TRUE(again.open(QIODevice::ReadOnly)) << suffix;
        EXPECT_EQ(again.readAll().toStdString(), built.readAll().toStdString()) << suffix;
    }
    const Result read = RunTool(TARNEL_CHECK_SCHEME, { TARNEL_BUILT_SCHEME ".xml", TARNEL_BUILT_SCHEME ".model" },
                                environment);
    EXPECT_EQ(read.code, 0) << qPrintable(read.err);
}

INSTANTIATE_TEST_SUITE_P(SchemeGenerator, SchemeOnOtherMachine,
                         testing::Values(OtherMachine { "WithoutFonts", "FONTCONFIG_FILE", "" },
                                         OtherMachine { "At144Dpi", "QT_FONT_DPI", "144" }),
                         [](const testing::TestParamInfo<OtherMachine>& info) { return std::string(info.param.name); });
