#ifndef TARNEL_PROGRAM_EPCXMLITEM_H
#define TARNEL_PROGRAM_EPCXMLITEM_H

#include <QString>
#include <QVector>

// One "next" link of a pipeline-scheme item, as written: every attribute's
// text unchanged, the empty text for an absent one. The diagram's builder
// gives the texts their meaning (direction, route, offsets, flow names).
struct EpcXmlNextItem
{
    QString m_Direction;
    QString m_Name;
    QString m_Paths;
    QString m_OutOffset;
    QString m_InOffset;
    QString m_FlowBeginName;
    QString m_FlowEndName;
};

// One item of the pipeline scheme with its links in document order.
struct EpcXmlItem
{
    QString m_Name;
    QString m_Type;
    QString m_X;
    QString m_Y;
    QString m_Function;
    QVector<EpcXmlNextItem> m_NextItems;
};

#endif
