// A program with the home every test program has (CasaPropia.cpp), for the
// test of what a test program killed midway leaves: it writes the home it
// runs with, and waits until it is ended.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main()
{
    const char* casa = std::getenv("HOME");
    std::printf("%s\n", casa ? casa : "");
    std::fflush(stdout);
    for (;;)
        ::pause();
}
