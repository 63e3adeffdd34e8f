#pragma once

#include <atomic>

// The one instance of a replaceable service: the real one unless a stand-in
// (a recording fake in tests) has been set.
template <class Service>
class ServiceSlot {
public:
    Service &get(Service &real) const
    {
        Service *current = m_current.load();
        return current ? *current : real;
    }
    // Sets the stand-in (nullptr: the real one again) and returns the former one.
    Service *set(Service *service) { return m_current.exchange(service); }

private:
    std::atomic<Service *> m_current{nullptr};
};
