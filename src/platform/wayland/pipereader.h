#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <utility>

class QSocketNotifier;

// Reads the read end of a pipe, which it owns, as data comes, without ever
// blocking: finished() once the writer has closed its end (or on an error).
class PipeReader final : public QObject
{
    Q_OBJECT
public:
    explicit PipeReader(int fd, QObject *parent = nullptr);
    ~PipeReader() override;

    bool isFinished() const { return m_finished; }
    // An error reading the pipe; empty when there was none.
    QString error() const { return m_error; }
    QByteArray takeData() { return std::exchange(m_data, QByteArray()); }

signals:
    void finished();

private:
    void readAvailable();
    void finish();

    int m_fd;
    QSocketNotifier *m_notifier;
    QByteArray m_data;
    QString m_error;
    bool m_finished = false;
};
