#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>
#include <sys/types.h>

/// Who is at the other end of a local socket, as the kernel recorded it
/// when the peer connected.
class CredencialPar
{
public:
    /// Reads a connected socket's peer user id; no value when the kernel
    /// cannot tell.
    using LectorUid = std::function<std::optional<uid_t>(qintptr descriptor)>;

    /// The peer's user id from the socket's SO_PEERCRED.
    static std::optional<uid_t> uidDe(qintptr descriptor);

    /// This process's effective user id.
    static uid_t uidPropio();

    /// Whether a peer may use the link: only a peer whose user id is known
    /// and equal to ours.
    static bool aceptable(std::optional<uid_t> uidPar, uid_t propio) { return uidPar && *uidPar == propio; }
};
