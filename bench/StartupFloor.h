#ifndef TARNEL_BENCH_STARTUPFLOOR_H
#define TARNEL_BENCH_STARTUPFLOOR_H

// The floor of the start-up: a bare window that holds the Qt objects the
// workbench's window is made of, built the cheapest plain way Qt offers and
// nothing else: no models, no state machine, no layout of the diagram, no
// program logic.
//
// It holds the splash; the main window with the rendering dock and its
// OpenGL widget, the editor with its margin, actions and end-of-program box,
// the watch and variables docks with their tables, and the diagram's dock
// with its view and scene; the state-attribute dialogs, one per group, each
// with its table; the actions, menus, toolbars, status bar and search box
// with its completer. The diagram holds the same pictures, captions, effects, menus,
// segments and labels as the workbench's, in the same places: the places
// are not computed here but read from a description that the benchmark
// writes beforehand from the workbench's own scene (StartupScene). Like the
// workbench, the floor parses the scheme document at start.
//
// The pictures are the same resources, each decoded once and shared; only
// the plain pictures are decoded, as nothing else is shown at start. The
// captions and labels are text items laid out by the diagram's own caption
// functions, which fill a text item's own document in one edit with plain
// Qt calls and nothing else (the scheme generator measures with them too).

#include <QAction>
#include <QCompleter>
#include <QDataStream>
#include <QDialog>
#include <QDockWidget>
#include <QDomDocument>
#include <QFile>
#include <QGLWidget>
#include <QGraphicsColorizeEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QHash>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPen>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSplashScreen>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QToolBar>
#include <QVector>

#include <memory>
#include <vector>

#include "epc/EPCCaptions.h"

// What the floor needs of the workbench's window that it does not compute:
// the diagram's items in the order the scene holds them, with their places,
// the names of the functions (for the completer) and of the dialogs. The
// few pens the segments use are kept once each.
struct StartupScene
{
    // One child of the diagram's root, in the scene's order.
    struct Item
    {
        enum Kind : qint32 { Picture, Segment, Label };
        qint32 m_Kind = Picture;
        QPointF m_Pos;
        // A picture: its resource; a node's caption with its width (-1: a
        // connector, without caption), whether it has a tint, the entries of
        // its menu (an event's) and their status tips.
        QString m_Resource;
        QString m_Caption;
        qreal m_Width = -1;
        bool m_Tint = false;
        QStringList m_MenuTexts;
        QStringList m_MenuTips;
        // A segment or an arrow's stroke.
        QLineF m_Line;
        qint32 m_Pen = -1;
        // A label: its text.
        QString m_Text;
    };

    QVector<Item> m_Items;
    QVector<QPen> m_Pens;
    QRectF m_SceneRect;
    QTransform m_ViewTransform;
    QStringList m_FunctionNames;
    QStringList m_DialogTitles;

    static const quint32 Magic = 0x54534333;

    // The index of the pen, added when it is new.
    qint32 PenIndex(const QPen& pen)
    {
        const int found = m_Pens.indexOf(pen);
        if (found >= 0)
            return found;
        m_Pens.append(pen);
        return m_Pens.size() - 1;
    }

    bool Write(const QString& fileName) const
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        QDataStream out(&file);
        out.setVersion(QDataStream::Qt_5_15);
        out << Magic << m_SceneRect << m_ViewTransform << m_FunctionNames << m_DialogTitles << m_Pens
            << qint32(m_Items.size());
        for (const Item& item : m_Items) {
            out << item.m_Kind << item.m_Pos;
            switch (item.m_Kind) {
            case Item::Picture:
                out << item.m_Resource << item.m_Caption << item.m_Width << item.m_Tint
                    << item.m_MenuTexts << item.m_MenuTips;
                break;
            case Item::Segment:
                out << item.m_Line << item.m_Pen;
                break;
            default:
                out << item.m_Text;
                break;
            }
        }
        return out.status() == QDataStream::Ok;
    }

    bool Read(const QString& fileName)
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        QDataStream in(&file);
        in.setVersion(QDataStream::Qt_5_15);
        quint32 magic = 0;
        qint32 count = 0;
        in >> magic >> m_SceneRect >> m_ViewTransform >> m_FunctionNames >> m_DialogTitles >> m_Pens
            >> count;
        if (magic != Magic || count < 0)
            return false;
        m_Items.resize(count);
        for (Item& item : m_Items) {
            in >> item.m_Kind >> item.m_Pos;
            switch (item.m_Kind) {
            case Item::Picture:
                in >> item.m_Resource >> item.m_Caption >> item.m_Width >> item.m_Tint
                    >> item.m_MenuTexts >> item.m_MenuTips;
                break;
            case Item::Segment:
                in >> item.m_Line >> item.m_Pen;
                break;
            default:
                in >> item.m_Text;
                break;
            }
        }
        return in.status() == QDataStream::Ok;
    }
};

namespace StartupFloor {

// The diagram's items under one root, as the description gives them; the
// events' menus, which have no parent, go to menus.
inline QGraphicsPixmapItem* BuildDiagram(const StartupScene& description, std::vector<std::unique_ptr<QMenu>>* menus)
{
    QGraphicsPixmapItem* root = new QGraphicsPixmapItem;
    QHash<QString, QPixmap> pictures;
    for (const StartupScene::Item& item : description.m_Items) {
        if (item.m_Kind == StartupScene::Item::Picture) {
            auto found = pictures.find(item.m_Resource);
            if (found == pictures.end())
                found = pictures.insert(item.m_Resource, QPixmap(item.m_Resource));
            QGraphicsPixmapItem* picture = new QGraphicsPixmapItem(found.value(), root);
            picture->setPos(item.m_Pos);
            if (item.m_Width >= 0) {
                QGraphicsTextItem* caption = new QGraphicsTextItem(picture);
                caption->document()->setUndoRedoEnabled(false);
                EPCLayOutCaption(caption->document(), item.m_Caption, item.m_Width);
                caption->setDefaultTextColor(Qt::black);
            }
            if (!item.m_MenuTexts.isEmpty()) {
                QMenu* menu = new QMenu;
                for (int i = 0; i < item.m_MenuTexts.size(); ++i)
                    menu->addAction(item.m_MenuTexts[i])->setStatusTip(item.m_MenuTips.value(i));
                menus->emplace_back(menu);
            }
            if (item.m_Tint) {
                QGraphicsColorizeEffect* tint = new QGraphicsColorizeEffect;
                tint->setColor(Qt::red);
                picture->setGraphicsEffect(tint);
                tint->setEnabled(false);
            }
        } else if (item.m_Kind == StartupScene::Item::Segment) {
            QGraphicsLineItem* segment = new QGraphicsLineItem(item.m_Line, root);
            segment->setPen(description.m_Pens.value(item.m_Pen));
        } else {
            QGraphicsTextItem* label = new QGraphicsTextItem(root);
            EPCLayOutLabel(label->document(), item.m_Text);
            label->setPos(item.m_Pos);
        }
    }
    return root;
}

// A plain text editor with room for a margin at its left.
class MarginEdit : public QPlainTextEdit
{
public:
    MarginEdit(int margin, QWidget* parent)
        : QPlainTextEdit(parent)
    {
        setViewportMargins(margin, 0, 0, 0);
    }
};

inline QIcon Icon(const char* name)
{
    return QIcon(QPixmap(QStringLiteral(":/icons32/") + QLatin1String(name)));
}

inline QTableWidget* Table(int columns, const QStringList& headers, QWidget* parent)
{
    QTableWidget* table = new QTableWidget(0, columns, parent);
    table->setHorizontalHeaderLabels(headers);
    return table;
}

inline QDockWidget* Dock(const QString& title, const char* name, QWidget* widget, QMainWindow* window,
                         Qt::DockWidgetArea area)
{
    QDockWidget* dock = new QDockWidget(title, window);
    dock->setObjectName(QLatin1String(name));
    dock->setAllowedAreas(Qt::AllDockWidgetAreas);
    widget->setParent(dock);
    dock->setWidget(widget);
    window->addDockWidget(area, dock);
    return dock;
}

// The floor's start, as the workbench's main does it: the splash, the
// window, show.
struct Start
{
    std::unique_ptr<QPixmap> m_Splash;
    std::unique_ptr<QSplashScreen> m_SplashScreen;
    std::unique_ptr<QMainWindow> m_Window;
    std::vector<std::unique_ptr<QDialog>> m_Dialogs;
    std::vector<std::unique_ptr<QMenu>> m_Menus;
    std::unique_ptr<QDomDocument> m_Scheme;

    // layout: the window-layout file; descriptionFile: the diagram's
    // description (StartupScene::Write).
    bool Build(const QString& layout, const QString& descriptionFile);

    ~Start()
    {
        m_Window.reset();
        m_Dialogs.clear();
        m_Menus.clear();
        m_SplashScreen.reset();
        m_Splash.reset();
    }
};

inline bool Start::Build(const QString& layout, const QString& descriptionFile)
{
    m_Splash.reset(new QPixmap(QStringLiteral(":/images/tarnelSplash")));
    m_SplashScreen.reset(new QSplashScreen(*m_Splash, Qt::WindowFlags()));
    m_SplashScreen->show();
    QCoreApplication::processEvents();

    StartupScene description;
    if (!description.Read(descriptionFile))
        return false;
    QMainWindow* window = new QMainWindow(nullptr, Qt::WindowFlags());
    m_Window.reset(window);
    window->setObjectName(QStringLiteral("MainWindow"));

    QDockWidget* rendering = Dock(QStringLiteral("Rendering Window"), "m_RenderingDockWidget", new QGLWidget,
                                  window, Qt::RightDockWidgetArea);
    rendering->setAutoFillBackground(true);

    // The editor: no wrapping, no undo, read only, 13 point, its margin,
    // its eight actions and its end-of-program box.
    QPlainTextEdit* editor = new MarginEdit(48, window);
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor->document()->setUndoRedoEnabled(false);
    QWidget* margin = new QWidget(editor);
    margin->setGeometry(0, 0, 48, 100);
    editor->setReadOnly(true);
    editor->viewport()->setCursor(Qt::PointingHandCursor);
    QFont editorFont = editor->document()->defaultFont();
    editorFont.setPointSize(13);
    editor->document()->setDefaultFont(editorFont);
    const char* const editorActions[][3] = {
        { "&Insert Call", "addAfter", "Insert call" }, { "&Remove Call", "remove", "Remove call" },
        { "&Modify Call", "change", "Modifys selected call" },   { "&Write Call", "write", "Write call" },
        { "Move Call &Up", "up", "Moves call up" },    { "Move Call &Down", "down", "Moves call down" },
        { "Re&gion", "region", "Moves selected calls to region" },     { "&Unregion", "unregion", "Removes region" },
    };
    QList<QAction*> calls;
    for (const auto& row : editorActions) {
        QAction* action = new QAction(Icon(row[1]), QString::fromLatin1(row[0]), editor);
        action->setStatusTip(QString::fromLatin1(row[2]));
        calls << action;
    }
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    new QMessageBox(QMessageBox::Warning, QStringLiteral("OpenGL Program Finished!"),
                    QStringLiteral("Final call of OpenGL program is executed! OpenGL state machine will remain active.\n"
                                   " You can stop state machine by clicking \"Stop\" action.\n"
                                   " By starting new OpenGL program, state machine will be automatically restarted."),
                    QMessageBox::Ok, editor);
    window->setCentralWidget(editor);

    const QStringList dockedHeaders { QStringLiteral("Name"), QStringLiteral("Value"), QStringLiteral("Size"),
                                      QStringLiteral("Type") };
    QTableWidget* watches = Table(4, dockedHeaders, nullptr);
    QMenu* watchMenu = new QMenu(watches);
    watchMenu->addAction(QStringLiteral("&Advanced"))->setStatusTip(QStringLiteral("Show advanced dialog"));
    watchMenu->addAction(Icon("deleteWatch"), QStringLiteral("&Delete"))->setStatusTip(QStringLiteral("Remove watch"));
    Dock(QStringLiteral("Watch Window"), "m_WatchWidget", watches, window, Qt::BottomDockWidgetArea);
    Dock(QStringLiteral("User Defined Variables Window"), "m_VariablesWidget", Table(4, dockedHeaders, nullptr),
         window, Qt::BottomDockWidgetArea);

    // The diagram: the scheme parsed, the items under their root, the view
    // at 3 % with its menu.
    QFile schemeFile(QStringLiteral(":/Xml/TarnelScheme"));
    m_Scheme.reset(new QDomDocument(QStringLiteral("tarnel-scheme-file")));
    if (!schemeFile.open(QIODevice::ReadOnly) || !m_Scheme->setContent(&schemeFile, false))
        return false;
    QGraphicsView* view = new QGraphicsView;
    QGraphicsScene* scene = new QGraphicsScene(view);
    scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    scene->addItem(BuildDiagram(description, &m_Menus));
    scene->setSceneRect(description.m_SceneRect);
    view->setScene(scene);
    view->setDragMode(QGraphicsView::ScrollHandDrag);
    QMenu* viewMenu = new QMenu(view);
    for (const char* text : { "View &All ", "View &Current Call", "&Dim Inactive", "&Undim Inactive" })
        viewMenu->addAction(QString::fromLatin1(text));
    view->setTransform(description.m_ViewTransform);
    Dock(QStringLiteral("EPC Window"), "m_EPCWidget", view, window, Qt::RightDockWidgetArea);

    // The state-attribute dialogs, hidden.
    const QStringList dialogHeaders { QStringLiteral("Name"),        QStringLiteral("Value"),
                                      QStringLiteral("Size"),        QStringLiteral("Type"),
                                      QStringLiteral("Create call"), QStringLiteral("Add to watch"),
                                      QStringLiteral("View stack") };
    for (const QString& title : qAsConst(description.m_DialogTitles)) {
        QDialog* dialog = new QDialog(nullptr);
        dialog->setWindowTitle(title);
        dialog->setMouseTracking(true);
        QTableWidget* table = Table(7, dialogHeaders, dialog);
        table->setMinimumWidth(800);
        table->setMinimumHeight(600);
        table->setMouseTracking(true);
        m_Dialogs.emplace_back(dialog);
    }

    // The window's actions, menus and toolbars.
    struct ActionRow
    {
        const char* text;
        QKeySequence key;
        const char* icon;
        const char* tip;
        bool enabled;
    };
    const ActionRow rows[] = {
        { "&New", QKeySequence::New, "newFile", "Create a new project", true },
        { "&Open", QKeySequence::Open, "open", "Open a existing project", true },
        { "&Save", QKeySequence::Save, "save", "Save current project to disk", true },
        { "Save&As", QKeySequence::SaveAs, "saveAs", "Save current project to disk with new filename", true },
        { "E&xit", QKeySequence::Quit, "exit", "Quit application", true },
        { "&Continue", QKeySequence(Qt::Key_F5), "continue", "Continue to next breakpoint ", false },
        { "&Next", QKeySequence(Qt::Key_F10), "next", "Continue to next call ", false },
        { "Next &Flush", QKeySequence(Qt::Key_F11), "nextFlush", "Continue to next flush call (glFlush/glFinish)",
          false },
        { "&Breakpoint", QKeySequence(Qt::Key_F9), "breakpoint", "Toggles breakpoint", false },
        { "&Reset", QKeySequence(int(Qt::SHIFT) | Qt::Key_F5), "stop", "Resets state machine", false },
        { "&Add Watch", QKeySequence(), "addWatch", "Add new watch", true },
        { "&Add Variable", QKeySequence(), "addVar", "Add new variable", true },
        { "&Options", QKeySequence(), "options", "Opens options dialog", true },
        { "&About", QKeySequence(), "about", "Opens about dialog", true },
    };
    QVector<QAction*> actions;
    for (const ActionRow& row : rows) {
        QAction* action = new QAction(Icon(row.icon), QString::fromLatin1(row.text), window);
        action->setShortcut(row.key);
        action->setStatusTip(QString::fromLatin1(row.tip));
        action->setEnabled(row.enabled);
        actions << action;
    }
    QList<QAction*> toggles;
    for (QDockWidget* dock : window->findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly))
        toggles << dock->toggleViewAction();
    QList<QAction*> buffers;
    for (const char* text : { "&Front Left Buffer", "F&ront Right Buffer", "&Back Left Buffer", "B&ack Right Buffer",
                              "&Stencil", "&Depth" })
        buffers << new QAction(QString::fromLatin1(text), window);
    QList<QAction*> auxiliary;
    for (int i = 1; i <= 4; ++i)
        auxiliary << new QAction(QStringLiteral("Aux Buffer &%1").arg(i), window);

    QMenuBar* bar = window->menuBar();
    QMenu* project = bar->addMenu(QStringLiteral("&Project"));
    project->addActions({ actions[0], actions[1], actions[2], actions[3] });
    project->addSeparator();
    project->addAction(actions[4]);
    bar->addMenu(QStringLiteral("&Run"))->addActions({ actions[5], actions[6], actions[7], actions[8], actions[9] });
    bar->addMenu(QStringLiteral("&Calls"))->addActions(calls);
    bar->addMenu(QStringLiteral("Wa&tch"))->addAction(actions[10]);
    bar->addMenu(QStringLiteral("&Variables"))->addAction(actions[11]);
    QMenu* windows = bar->addMenu(QStringLiteral("&Windows"));
    windows->addActions(toggles);
    QMenu* bufferMenu = windows->addMenu(QStringLiteral("&Buffers"));
    bufferMenu->addActions(buffers);
    bufferMenu->addMenu(QStringLiteral("&Aux"))->addActions(auxiliary);
    bar->addMenu(QStringLiteral("&Tools"))->addAction(actions[12]);
    bar->addMenu(QStringLiteral("&Help"))->addAction(actions[13]);

    const struct
    {
        const char* title;
        const char* name;
        QList<QAction*> actions;
    } toolBars[] = {
        { "Project", "m_ToolBarProject", { actions[0], actions[1], actions[2] } },
        { "Debug", "m_ToolBarDebug", { actions[5], actions[6], actions[7], actions[8], actions[9] } },
        { "Calls", "m_ToolBarCalls", calls },
        { "Watch", "m_ToolBarWatch", { actions[10] } },
        { "Variables", "m_ToolBarVariables", { actions[11] } },
    };
    for (const auto& row : toolBars) {
        QToolBar* toolBar = window->addToolBar(QString::fromLatin1(row.title));
        toolBar->setObjectName(QLatin1String(row.name));
        toolBar->addActions(row.actions);
    }

    window->statusBar()->showMessage(QStringLiteral("Ready"));
    QLabel* icon = new QLabel(window);
    icon->setAlignment(Qt::AlignRight);
    icon->setPixmap(QPixmap(QStringLiteral(":/icons32/red")));
    window->statusBar()->insertPermanentWidget(0, icon, 0);

    QLineEdit* search = new QLineEdit(window);
    QCompleter* completer = new QCompleter(description.m_FunctionNames, search);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    search->setCompleter(completer);
    QToolBar* searchBar = window->addToolBar(QStringLiteral("SearchBox"));
    searchBar->setObjectName(QStringLiteral("m_ToolBarSearchBox"));
    searchBar->addWidget(search);

    window->setWindowTitle(QStringLiteral("Tarnel v0.4.7"));
    window->setMinimumSize(400, 300);
    window->resize(800, 600);
    window->setWindowIcon(Icon("ornavel"));

    // The layout file: one byte with the geometry's length, the geometry,
    // the state.
    QFile layoutFile(layout);
    if (!layoutFile.open(QIODevice::ReadOnly))
        return false;
    char length = 0;
    layoutFile.getChar(&length);
    window->restoreGeometry(layoutFile.read(static_cast<unsigned char>(length)));
    window->restoreState(layoutFile.readAll(), 0);

    window->show();
    m_SplashScreen->finish(window);
    return true;
}

} // namespace StartupFloor

#endif
