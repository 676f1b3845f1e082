#ifndef TARNEL_EPC_EPCSTATE_H
#define TARNEL_EPC_EPCSTATE_H

#include <QVector>

// The activation state of one item of the pipeline diagram: one mark per
// condition the item carries (0 lit: the condition holds; 1 dimmed) and
// whether the item lies on the path of the last executed call. Copied and
// assigned as a whole. A new state has no marks and is inactive.
class EPCState
{
public:
    bool IsActive() const { return m_Active; }
    // At least one mark, none of them dimmed.
    bool IsFullyLit() const { return !m_Marks.isEmpty() && !m_Marks.contains(1); }
    bool HasLitMark() const { return m_Marks.contains(0); }
    // No lit mark; also true without marks.
    bool IsFullyDimmed() const { return !m_Marks.contains(0); }
    bool HasSingleMark() const { return m_Marks.size() == 1; }
    bool HasNoMarks() const { return m_Marks.isEmpty(); }

    QVector<int>& GetMarks() { return m_Marks; }
    const QVector<int>& GetMarks() const { return m_Marks; }
    // Replaces the marks; the flag stays.
    void SetMarks(const QVector<int>& marks) { m_Marks = marks; }
    // Every mark becomes 1; their number stays. Marks that are all 1
    // already are left alone (and stay shared with the states they were
    // copied from).
    void DimAllMarks()
    {
        for (int mark : qAsConst(m_Marks)) {
            if (mark != 1) {
                Fill();
                return;
            }
        }
    }
    void SetActive() { m_Active = true; }
    void SetInactive() { m_Active = false; }

    QVector<int> m_Marks;
    bool m_Active = false;

private:
    // A path's items carry the single mark of their event: its dimmed form
    // is shared instead of copied for each of them.
    void Fill()
    {
        static const QVector<int> single(1, 1);
        if (m_Marks.size() == 1)
            m_Marks = single;
        else
            m_Marks.fill(1);
    }
};

#endif
