#pragma once
// For the places that go on after a failure on purpose: the failure is still told on the
// console, with its text.
#include <QtGlobal>
#include <exception>

// Call only inside a catch block.
inline void WarnIgnored(const char* where) noexcept
{
    try {
        throw;
    } catch (const std::exception& e) {
        qWarning("%s: %s", where, e.what());
    } catch (...) {
        qWarning("%s: unknown error", where);
    }
}
