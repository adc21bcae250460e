#include "runtime/threads.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cfenv>
#include <chrono>
#include <climits>
#include <new>
#include <csignal>
#include <string>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#endif

#include "runtime/run_frame.h"
#include "runtime/runtime_errors.h"
#include "runtime/stop_interrupt.h"
#include "runtime/text_screen.h"

namespace {

// The main loop's turn: about 60 a second, every other one a frame.
constexpr std::chrono::milliseconds main_loop_turn{16};

// Each thread's stack: about ten times what its deepest path was seen to
// need (every front end runs with 24 KB: the line input and the error box
// on the program thread, a frame's rendering on the main loop), and far
// below the system's default of 8 MB a thread, so that a small address
// space still holds both.
constexpr std::size_t thread_stack_size = 256 * 1024;

// The program thread computes with a 64-bit significand, rounding to
// nearest; every floating-point exception stays masked.
void set_program_arithmetic() {
    std::fesetround(FE_TONEAREST);
#if defined(__x86_64__) || defined(__i386__)
    fpu_control_t control;
    _FPU_GETCW(control);
    control |= _FPU_EXTENDED;
    control |= _FPU_MASK_IM | _FPU_MASK_DM | _FPU_MASK_ZM | _FPU_MASK_OM | _FPU_MASK_UM | _FPU_MASK_PM;
    _FPU_SETCW(control);
#endif
}

thread_local bool is_program_thread = false;

// Sets the stop request and waits until the program thread has parked,
// interrupting, each turn, a system call in which it waits, so that an
// interrupt that came just before a blocking call began is not lost. A
// program thread still held at the start, while the front end opens, has
// touched nothing and is not waited for: it parks when it is let go.
void stop_program_thread(const RuntimeThreads& threads) {
    request_stop();
    while (threads.may_go.load() && !program_parked()) {
        interrupt_program_thread(threads.program_thread);
        std::this_thread::sleep_for(main_loop_turn);
    }
}

// A fatal error that another thread noted, or the main loop's own: the
// program thread stops at its next step while the box is shown.
[[noreturn]] void end_with_critical_box(const RuntimeThreads& threads, int32_t error_number) {
    request_stop();
    show_critical_box(error_number);
    stop_program_thread(threads);
    end_process();
}

void show_screen() {
    try {
        front_end().show(screen_snapshot());
    } catch (const std::bad_alloc&) {
        note_fatal_error(error_out_of_memory);
    }
}

// About every 16 ms, from the start on (a stop may come while the front
// end opens): a fatal error or an exit or close request ends the process;
// every other turn, once the front end is there, the screen is shown.
[[noreturn]] void main_loop(const RuntimeThreads& threads) {
    for (unsigned turn = 0;; ++turn) {
        if (const int32_t fatal = noted_fatal_error()) end_with_critical_box(threads, fatal);
        if (end_requested()) {
            stop_program_thread(threads);
            end_process();
        }
        if (turn % 2 == 1 && threads.may_go.load()) show_screen();
        std::this_thread::sleep_for(main_loop_turn);
    }
}

void* main_loop_entry(void* argument) {
    main_loop(*static_cast<RuntimeThreads*>(argument));
}

void* program_thread_entry(void* argument) {
    const RuntimeThreads& threads = *static_cast<RuntimeThreads*>(argument);
    threads.may_go.wait(false);
    if (stop_requested()) end_program_thread();   // stopped while the front end opened
    start_program_thread(threads.program);
    return nullptr;
}

// The events of the front end; an allocation refused there is shown by the
// main loop as a critical box, and the events go on, so that the box can
// be shown and answered.
void run_front_end_events(FrontEnd& front_end) {
    constexpr std::chrono::milliseconds retry_period{10};
    for (;;) {
        try {
            front_end.run_events();
            return;
        } catch (const std::bad_alloc&) {
            note_fatal_error(error_out_of_memory);
            std::this_thread::sleep_for(retry_period);
        }
    }
}

// Starts entry(argument) on a thread of its own; false when the system
// refuses the thread (a process limit, no memory for its stack).
bool start_thread(pthread_t& thread, void* (*entry)(void*), void* argument) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    const long least = sysconf(_SC_THREAD_STACK_MIN);
    const std::size_t stack = std::max(thread_stack_size, least > 0 ? static_cast<std::size_t>(least) : 0);
    bool started = pthread_attr_setstacksize(&attributes, stack) == 0 &&
                   pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED) == 0 &&
                   pthread_create(&thread, &attributes, entry, argument) == 0;
    pthread_attr_destroy(&attributes);
    return started;
}

}  // namespace

void use_program_folder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return;
    std::string folder(path, static_cast<size_t>(length));
    folder.erase(folder.find_last_of('/') + 1);
    if (chdir(folder.c_str()) != 0) return;   // relative names then use the start folder
}

bool on_program_thread() { return is_program_thread; }

void start_program_thread(void (*program)()) {
    is_program_thread = true;
    set_program_arithmetic();
    accept_stop_interrupt();
    // The program's files live in a descriptor table of its own thread: the
    // kernel then takes no reference per read or write, which is most of
    // what an unbuffered run costs beyond the system calls themselves. Only
    // this thread opens, uses and closes the numbered files.
    unshare(CLONE_FILES);
    try {
        program();
    } catch (const std::bad_alloc&) {
        raise_fatal_error(error_out_of_memory);
    }
}

void start_runtime_threads(RuntimeThreads& threads, void (*program)()) {
    // Output that nobody reads any more is dropped: a write to a closed
    // standard output or error fails with EPIPE, which every writer takes
    // as nothing to show, and the run goes on to its normal end.
    std::signal(SIGPIPE, SIG_IGN);
    // A write past the file-size limit fails with EFBIG, which the numbered
    // files report like any other failed write, instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    install_stop_interrupt();
    threads.program = program;
    pthread_t main_loop_thread;
    threads.started = start_thread(threads.program_thread, program_thread_entry, &threads) &&
                      start_thread(main_loop_thread, main_loop_entry, &threads);
}

void run_runtime(RuntimeThreads& threads, FrontEnd& front_end) {
    set_front_end(&front_end);
    if (!threads.started) raise_fatal_error(error_thread_start);
    threads.may_go.store(true);
    threads.may_go.notify_all();
    run_front_end_events(front_end);
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));   // the main loop ends the process
}
