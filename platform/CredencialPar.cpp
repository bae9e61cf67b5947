/*
 * Reads the connected peer's user id from the kernel through SO_PEERCRED, and this process's
 * effective user id; a negative descriptor or a short reply gives no value.
 */
#include "platform/CredencialPar.h"

#include <sys/socket.h>
#include <unistd.h>

std::optional<uid_t> CredencialPar::uidDe(qintptr descriptor)
{
    if (descriptor < 0)
        return std::nullopt;
    struct ucred credencial {};
    socklen_t longitud = sizeof credencial;
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credencial, &longitud) != 0
        || longitud != sizeof credencial)
        return std::nullopt;
    return credencial.uid;
}

uid_t CredencialPar::uidPropio()
{
    return ::geteuid();
}
