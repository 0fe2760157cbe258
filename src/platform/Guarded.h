#pragma once

#include <QMutex>
#include <QMutexLocker>

// A value that a worker thread writes and the window thread reads: always read and written
// whole, under its own lock.
template<typename T>
class Guarded
{
public:
    Guarded() = default;
    explicit Guarded(T value) : m_value(std::move(value)) {}

    T get() const
    {
        QMutexLocker lock(&m_mutex);
        return m_value;
    }
    void set(T value)
    {
        QMutexLocker lock(&m_mutex);
        m_value = std::move(value);
    }
    Guarded &operator=(T value)
    {
        set(std::move(value));
        return *this;
    }
    operator T() const { return get(); }

private:
    mutable QMutex m_mutex;
    T m_value{};
};
