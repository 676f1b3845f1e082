#ifndef TARNEL_UI_ROOMFORDOCKS_H
#define TARNEL_UI_ROOMFORDOCKS_H

#include <QObject>
#include <QSize>

class QEvent;
class QMainWindow;

// Keeps a main window's docks from lying over each other while a program
// runs, where the screen has room for them all, and the window on its screen.
//
// While a program runs, the rendering widget's size is fixed, and a dock
// docked beside it may find no room: Qt fits the docks into the size the
// window has and lays them over each other where their minimum sizes add up
// to more. Two things bring that about. A window given a minimum size of its
// own no longer takes its layout's, so a diagram docked again below a
// rendering window that had the whole column finds the window too small. And
// a dock shown again keeps the size it had in the layout before, for one
// layout, even where its minimum size has grown meanwhile, so a rendering
// window floated before the start and docked again during the run gets a
// smaller place than its fixed size.
//
// So before each layout of the window while a program runs, the window's
// minimum size becomes the larger of the one it was given and what its
// layout needs, which makes the window larger where it is smaller; it never
// asks for more than its screen has room for, and beyond that the docks
// overlap. A window that grows past its screen's edge moves back onto it, up
// or left, as far as the screen allows, in the same step. The docks are then
// laid out once, in the window as it has grown: every dock is a native window
// here (the rendering widget's siblings and ancestors are), and one placed
// twice in a row may have the window system report its first place after its
// second, putting it back over its neighbour until the second report comes.
// Where two docks overlap all the same, the window is laid out once more,
// which gives every dock at least its minimum size. Once the program stops,
// the window's minimum size is the one it was given again.
class RoomForDocks : public QObject
{
    Q_OBJECT

public:
    // Watches the window's layout requests for as long as the window lives;
    // the window's minimum size now is the one it keeps while no program
    // runs.
    explicit RoomForDocks(QMainWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The minimum size that the window needs for its layout now: at least
    // the one it was given, at most its screen's room.
    QSize Needed() const;
    // Gives the window that minimum size; where it grows, it grows and moves
    // in one step so that its frame stays inside its screen's room.
    void GrowTo(const QSize& least);
    // Whether two docks that show in the window lie over each other.
    bool DocksOverlap() const;
    // Gives the window the room its docks need while a program runs, lays it
    // out, and lays it out once more where they overlap.
    void MakeRoom();

    QMainWindow* const m_Window;
    const QSize m_Least;
    // Set while the window is laid out once more, which must not lead to a
    // third layout where the screen is too small for the docks.
    bool m_LayingOutAgain;
};

#endif
