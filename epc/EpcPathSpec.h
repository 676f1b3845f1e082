#ifndef TARNEL_EPC_EPCPATHSPEC_H
#define TARNEL_EPC_EPCPATHSPEC_H

#include <QVector>

// One leg of an explicit route: a length in scene units and a direction.
struct EpcPathSegment
{
    enum Direction { Up = 0, Down = 1, Right = 2, Left = 3 };

    int m_Length = 0;
    int m_Direction = Up;
};

// The route of one flow's arrow: explicit legs from the source to the
// target, or one of four automatic routes between the two pictures; and
// where the route meets the target's side (out offset) and leaves the
// source's side (in offset), as fractions of those sides.
struct EpcPathSpec
{
    enum Kind { Explicit = 0, AutoVerToHor = 1, AutoHorToVer = 2, AutoHorToHor = 3, AutoVerToVer = 4 };

    int m_Kind = Explicit;
    double m_OutOffset = 0.5;
    double m_InOffset = 0.5;
    QVector<EpcPathSegment> m_Segments;
};

#endif
