#pragma once

// Set while the program fills a form's controls. The controls' click handlers still run, so
// the captions keep their colours, but they write nothing back while it is set.
class LoadingFlag {
public:
    bool isLoading() const { return depth_ > 0; }

private:
    friend class LoadingGuard;
    int depth_ = 0;
};

// Sets the flag for one scope; guards may nest.
class [[nodiscard]] LoadingGuard {
public:
    explicit LoadingGuard(LoadingFlag& flag) : flag_(flag) { ++flag_.depth_; }
    ~LoadingGuard() { --flag_.depth_; }
    LoadingGuard(const LoadingGuard&) = delete;
    LoadingGuard& operator=(const LoadingGuard&) = delete;

private:
    LoadingFlag& flag_;
};
