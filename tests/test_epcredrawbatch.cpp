// The diagram's redraw batch: what it shows, when, and what it leaves when
// showing fails or the batch goes unapplied.

#include <gtest/gtest.h>

#include <new>

#include <QGraphicsColorizeEffect>

#include "epc/EPCModel.h"
#include "epc/EPCNodeViews.h"
#include "epc/EPCViewItem.h"

namespace {

// A picture that counts what it was asked to show, and can fail to show it as
// a picture does when the toolkit finds no memory.
class CountingView : public EPCViewItem
{
public:
    CountingView()
        : EPCViewItem(nullptr)
    {
    }
    void UpdateView() override {}
    void Request() { RequestApply(); }

    int applied = 0;
    bool failing = false;

protected:
    void ApplyPending() override
    {
        if (failing)
            throw std::bad_alloc();
        ++applied;
    }
};

TEST(EPCRedrawBatch, ShowsWhatWasAskedOnceWhenTheOutermostBatchIsApplied)
{
    CountingView first;
    CountingView second;
    EPCRedrawBatch outer;
    const quint64 serial = EPCRedrawBatch::Serial();
    EXPECT_NE(serial, 0u);
    {
        EPCRedrawBatch inner;
        first.Request();
        second.Request();
        first.Request();
        EXPECT_EQ(EPCRedrawBatch::Serial(), serial);
        inner.Apply();
    }
    EXPECT_EQ(first.applied, 0) << "an inner batch shows nothing";
    outer.Apply();
    EXPECT_EQ(first.applied, 1);
    EXPECT_EQ(second.applied, 1);
    EXPECT_EQ(EPCRedrawBatch::Serial(), 0u);
    first.Request();
    EXPECT_EQ(first.applied, 2) << "outside a batch a request shows at once";
}

// Showing runs out of memory: the exception reaches the batch's owner, the
// batch is closed, and the pictures it had noted can be asked for again.
TEST(EPCRedrawBatch, AnApplyThatFailsThrowsToItsOwnerAndLeavesTheBatchesClosed)
{
    CountingView failing;
    CountingView later;
    failing.failing = true;
    {
        EPCRedrawBatch batch;
        failing.Request();
        later.Request();
        EXPECT_THROW(batch.Apply(), std::bad_alloc);
    }
    EXPECT_EQ(EPCRedrawBatch::Serial(), 0u);
    EXPECT_EQ(later.applied, 0);
    failing.failing = false;
    EPCRedrawBatch again;
    failing.Request();
    later.Request();
    again.Apply();
    EXPECT_EQ(failing.applied, 1);
    EXPECT_EQ(later.applied, 1);
}

// A batch left without being applied, as an exception leaves it, shows
// nothing when it goes and keeps no picture queued.
TEST(EPCRedrawBatch, ABatchThatGoesUnappliedShowsNothingAndQueuesNothing)
{
    CountingView view;
    {
        EPCRedrawBatch batch;
        view.Request();
    }
    EXPECT_EQ(view.applied, 0);
    EXPECT_EQ(EPCRedrawBatch::Serial(), 0u);
    EPCRedrawBatch next;
    view.Request();
    next.Apply();
    EXPECT_EQ(view.applied, 1);
}

// A state of the function's model: active, with those marks.
EPCState Lit(const QVector<int>& marks)
{
    EPCState state;
    state.SetMarks(marks);
    state.SetActive();
    return state;
}

// What an unapplied batch noted goes with it: a node asked to go red, with its tint, in a batch that was dropped, keeps
// its tint off when it is next asked to go blue, which leaves the tint as it is.
TEST(EPCRedrawBatch, ADroppedBatchLeavesNoTintSwitchBehind)
{
    EPCFunctionModel model;
    EPCFunctionView view(&model, "Texturing", nullptr);
    ASSERT_FALSE(view.GetEffect()->isEnabled());
    {
        EPCRedrawBatch batch;
        model.SetState(Lit({ 0 }));
        view.UpdateView();
    }
    const qint64 plain = view.pixmap().cacheKey();
    model.SetState(Lit({ 0, 1 }));
    view.UpdateView();
    EXPECT_NE(view.pixmap().cacheKey(), plain) << "the blue picture";
    EXPECT_FALSE(view.GetEffect()->isEnabled());
}

} // namespace
