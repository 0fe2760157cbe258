#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

#include <sched.h>
#include <sys/mount.h>

// A small disk of `bytes` at the folder `path` (made when missing, empty from then on) while
// the object lives: a tmpfs mounted in a mount namespace of the calling thread's own, so that
// no other process sees it and it goes with the test however the test ends. Mounting needs
// root, as the developers' machines and CI run; elsewhere isActive() is false and the test
// skips. Use it from the thread that does the work: another thread does not see the disk.
class SmallDisk
{
public:
    SmallDisk(const QString &path, qint64 bytes) : m_path(QDir(path).absolutePath().toLocal8Bit())
    {
        if (!QDir().mkpath(path) || !ownMounts())
            return;
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
        m_active = mount("tmpfs", m_path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (m_active)
            umount2(m_path.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isActive() const { return m_active; }

private:
    // Mounts of this thread's own, none of them passed on to the system's.
    static bool ownMounts()
    {
        static thread_local const bool own =
            unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        return own;
    }

    QByteArray m_path;
    bool m_active = false;
};
