#pragma once

#include <cerrno>
#include <utility>

#include <unistd.h>

/// An open file descriptor that is closed when this object goes. Closing
/// drops the open-file locks taken through it (see CerrojoArchivo).
class Descriptor
{
public:
    Descriptor() = default;
    /// Takes over `fd` (a negative value holds nothing).
    explicit Descriptor(int fd)
        : fd(fd)
    {
    }
    ~Descriptor() { cierra(); }
    Descriptor(Descriptor&& otro) noexcept
        : fd(std::exchange(otro.fd, -1))
    {
    }
    Descriptor& operator=(Descriptor&& otro) noexcept
    {
        if (this != &otro) {
            cierra();
            fd = std::exchange(otro.fd, -1);
        }
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    /// The descriptor, or -1.
    int get() const { return fd; }
    explicit operator bool() const { return fd >= 0; }

    /// Closes it now; the errno of a failed call stays as it was.
    void cierra()
    {
        if (fd >= 0) {
            const int codigo = errno;
            ::close(std::exchange(fd, -1));
            errno = codigo;
        }
    }

private:
    int fd = -1;
};
