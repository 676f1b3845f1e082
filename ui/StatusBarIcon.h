#ifndef TARNEL_UI_STATUSBARICON_H
#define TARNEL_UI_STATUSBARICON_H

#include <QLabel>

// The lamp at the right end of the status bar that tells whether the OpenGL
// state machine runs: red while it is stopped, green while it runs.
class StatusBarIcon : public QLabel
{
    Q_OBJECT

public:
    explicit StatusBarIcon(QWidget* parent);

    static const char* const StoppedPicture;
    static const char* const RunningPicture;

public slots:
    // Shows the lamp of the new state; the picture is loaded anew each time.
    void StatusChanged(bool running);
};

#endif
