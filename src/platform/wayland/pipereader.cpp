/*
 * Drains a pipe's read end in non-blocking mode each time the notifier reports data, collecting it
 * until end of file or a read error. It then disables the notifier and emits finished. The
 * destructor closes the descriptor.
 */
#include "platform/wayland/pipereader.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

PipeReader::PipeReader(int fd, QObject *parent)
    : QObject(parent), m_fd(fd), m_notifier(new QSocketNotifier(fd, QSocketNotifier::Read, this))
{
    // Non-blocking, so the drain loop ends on EAGAIN instead of stalling the event loop.
    fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    connect(m_notifier, &QSocketNotifier::activated, this, &PipeReader::readAvailable);
}

PipeReader::~PipeReader()
{
    // The notifier goes before the descriptor is closed, so it never watches a closed descriptor.
    delete m_notifier;
    ::close(m_fd);
}

void PipeReader::readAvailable()
{
    char buffer[65536];
    // Reads until the pipe is empty, so one notification takes in everything already buffered.
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n > 0) {
            m_data.append(buffer, n);
        } else if (n == 0) {
            return finish();
        } else if (errno == EINTR) {
            continue;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return;
        } else {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            return finish();
        }
    }
}

void PipeReader::finish()
{
    m_notifier->setEnabled(false);
    m_finished = true;
    emit finished();
}
