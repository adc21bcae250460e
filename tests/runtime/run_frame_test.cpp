// The error box of the program thread: a stop that comes while the box is
// open lets the one step after Yes run, and no more.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "runtime/front_end.h"
#include "runtime/run_frame.h"
#include "runtime/run_state.h"
#include "runtime/runtime_errors.h"
#include "tests/support/polling.h"

namespace {

// Answers the error box Yes after a stop has come while it was open, as
// Ctrl+C and y typed in one input do. The main loop, which makes such a
// request the stop, is not running: the program thread must wait for it
// however late it comes.
class StopThenYes final : public FrontEnd {
public:
    explicit StopThenYes(void (*stop)()) : stop_(stop) {}
    void run_events() override {}
    void show(const ScreenPicture&) override {}
    BoxAnswer error_box(const std::string&, const std::string&) override {
        stop_();
        return BoxAnswer::yes;
    }
    void critical_box(const std::string&, const std::string&) override {}
    void finish(const ScreenPicture&) override {}

private:
    void (*stop_)();
};

TEST(ErrorBoxAnsweredYesAfterAStop, NextStepWaitsForTheStop) {
    struct Case { const char* name; void (*stop)(); };
    const Case cases[] = {{"Ctrl+Break", request_exit}, {"close", request_close}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run_state_reset();
        StopThenYes box(c.stop);
        set_front_end(&box);
        raise_runtime_error(error_path_not_found);
        note_error_line(94);
        std::atomic<bool> step_may_run{false};
        std::thread program([&] {
            report_runtime_error();
            step_may_run = true;
        });
        EXPECT_TRUE(holds_throughout([&] { return !step_may_run; })) << "the next step ran before the stop";
        request_stop();
        EXPECT_TRUE(wait_until([&] { return step_may_run.load(); }));
        program.join();
        EXPECT_FALSE(error_pending());
    }
    run_state_reset();
}

}  // namespace
