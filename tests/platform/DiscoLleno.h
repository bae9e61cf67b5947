#pragma once

// Limits the size of the files this process writes while it lives, as a
// full disk would: a write past the limit fails with EFBIG, on the real
// write path. The limit's signal is ignored meanwhile, so the write fails
// instead of ending the test.
#include <csignal>

#include <sys/resource.h>

class DiscoLleno
{
public:
    explicit DiscoLleno(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &antes);
        senalAntes = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = antes;
        limite.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~DiscoLleno()
    {
        setrlimit(RLIMIT_FSIZE, &antes);
        std::signal(SIGXFSZ, senalAntes);
    }
    DiscoLleno(const DiscoLleno&) = delete;
    DiscoLleno& operator=(const DiscoLleno&) = delete;

private:
    rlimit antes{};
    void (*senalAntes)(int) = nullptr;
};
