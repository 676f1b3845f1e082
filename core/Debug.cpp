#include "core/Debug.h"

#include <QDebug>
#include <QtGlobal>

void DebugMessage(const void* pointer, const QString& message)
{
    if (pointer)
        return;
    {
        // One warning: the quoted message, a blank, a line feed and a blank;
        // the stream is handed to the message handler when it ends here.
        // nospace() at the end keeps the stream's last blank.
        QDebug stream(QtWarningMsg);
        stream << message << "\n";
        stream.nospace();
    }
    // A pointer that must exist is missing: fail as an allocation does.
    qBadAlloc();
}

bool FuzzyEqual(double a, double b)
{
    double difference = a - b;
    if (difference < 0)
        difference = -difference;
    return difference < 0.01;
}

double Fabs(double x)
{
    return x < 0 ? -x : x;
}
