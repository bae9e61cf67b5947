/*
 * Ignores SIGXFSZ, so a write past the file-size limit fails with an error instead of ending the
 * program.
 */
#include "platform/SenalesProceso.h"

#include <csignal>

void SenalesProceso::prepara()
{
    std::signal(SIGXFSZ, SIG_IGN);
}
