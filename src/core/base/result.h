// SPDX-License-Identifier: MIT
#pragma once
// The one error convention of the operations that touch files: each returns a Result, which
// is success (holding the operation's value, if it gives one) or the message to show. The
// window shows every failure through its one message function.

#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>

// A check of the program's own logic. Q_ASSERT is off in every optimised build, and the
// sanitizer and fuzz builds are optimised: ZENKODO_CHECKS (set for them by the build) keeps
// this one on there too, so a run under the sanitizers stops at the first broken promise.
#if defined(ZENKODO_CHECKS) || !defined(QT_NO_DEBUG)
#define ZENKODO_ASSERT(condition) ((condition) ? static_cast<void>(0) : qt_assert(#condition, __FILE__, __LINE__))
#else
#define ZENKODO_ASSERT(condition) static_cast<void>(false && (condition))
#endif

// What a failed operation returns: the message to show, naming what went wrong.
struct Failure {
    QString message;
};

template <typename T = void> class [[nodiscard]] Result {
public:
    Result(T value) : held(std::move(value)) {}
    Result(Failure failure) : error(std::move(failure.message)) {}

    bool ok() const { return held.has_value(); }
    explicit operator bool() const { return ok(); }
    // The value of a success; only to be asked for when ok().
    T& operator*()
    {
        ZENKODO_ASSERT(ok());
        return *held;
    }
    const T& operator*() const
    {
        ZENKODO_ASSERT(ok());
        return *held;
    }
    T* operator->() { return &**this; }
    const T* operator->() const { return &**this; }
    // The message to show; empty on success.
    const QString& message() const { return error; }
    // The failure itself, to hand on as the failure of an operation with another value:
    // "return read.failure();". Only to be asked for when !ok().
    Failure failure() const
    {
        ZENKODO_ASSERT(!ok());
        return Failure{error};
    }

private:
    std::optional<T> held;
    QString error;
};

template <> class [[nodiscard]] Result<void> {
public:
    Result() = default; // success
    Result(Failure failure) : failed(true), error(std::move(failure.message)) {}

    bool ok() const { return !failed; }
    explicit operator bool() const { return ok(); }
    const QString& message() const { return error; }
    Failure failure() const
    {
        ZENKODO_ASSERT(!ok());
        return Failure{error};
    }

private:
    bool failed = false;
    QString error;
};
