// quiet_thread.h - starting one of panelsim's helper threads (the web server, FlightGear's
// reader, the messages' reader) so that it takes no stop signal.
//
// Ctrl-C, SIGTERM and SIGHUP must reach the thread that runs the panel: there they interrupt
// the wait for a key or a tick, and the loop ends in order. A signal that a helper thread took
// instead would leave that wait as it was, and the terminal driver, which drops the typed input
// on Ctrl-C, would leave curses reading a key that never comes. SIGPIPE is blocked too: a peer
// gone is an error of the write, not the end of the program.
#ifndef PANELSIM_QUIET_THREAD_H
#define PANELSIM_QUIET_THREAD_H

#include <pthread.h>
#include <signal.h>

#include <thread>
#include <utility>

template <typename Function, typename... Arguments>
std::thread StartQuietThread(Function &&function, Arguments &&...arguments)
{
    sigset_t blocked, previous;
    sigemptyset(&blocked);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&blocked, sig);
    pthread_sigmask(SIG_BLOCK, &blocked, &previous);  // the new thread starts with this mask
    std::thread thread(std::forward<Function>(function), std::forward<Arguments>(arguments)...);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return thread;
}

#endif
