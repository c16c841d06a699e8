// Cancellation for the sound routines: a source hands out tokens that all see Cancel().
// Routines keep a token, so they can ask after their owner is gone.
#pragma once

#include <memory>

class CancellationToken {
public:
    CancellationToken() = default;
    bool IsCancellationRequested() const { return !_flag || *_flag; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<const bool> flag) : _flag(std::move(flag)) {}
    std::shared_ptr<const bool> _flag;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : _flag(std::make_shared<bool>(false)) {}
    void Cancel() { *_flag = true; }
    bool IsCancellationRequested() const { return *_flag; }
    CancellationToken Token() const { return CancellationToken(_flag); }

private:
    std::shared_ptr<bool> _flag;
};
