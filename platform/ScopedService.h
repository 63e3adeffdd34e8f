#pragma once

// Puts a stand-in in place of a service (DesktopShell, PowerControl,
// SystemClock, DisplayModes) for the lifetime of this object.
template <class Service>
class ScopedService {
public:
    explicit ScopedService(Service &standIn) : m_former(Service::setInstance(&standIn)) {}
    ~ScopedService() { Service::setInstance(m_former); }
    ScopedService(const ScopedService &) = delete;
    ScopedService &operator=(const ScopedService &) = delete;

private:
    Service *m_former;
};
