// The diagram's redraw batch: what it shows, when, and what it leaves when
// showing fails or the batch goes unapplied.

#include <gtest/gtest.h>

#include <new>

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

} // namespace
