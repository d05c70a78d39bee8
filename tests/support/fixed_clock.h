#pragma once

#include "base/date_time.h"

// Stands in for the system clock for the life of the object: the current time is always the
// given local date and time.
class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime now) : now_(std::move(now)), previous_(setClock(this)) {}
    ~FixedClock() override { setClock(previous_); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    QDateTime now() const override { return now_; }

private:
    QDateTime now_;
    Clock* previous_;
};
