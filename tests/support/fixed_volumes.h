#pragma once

#include "platform/volumes.h"

#include <vector>

// A fixed volume list in place of the machine's for the life of the object.
class FixedVolumes : public VolumeProvider {
public:
    explicit FixedVolumes(std::vector<Volume> volumes)
        : volumes_(std::move(volumes)), previous_(setVolumeProvider(this)) {}
    ~FixedVolumes() override { setVolumeProvider(previous_); }
    FixedVolumes(const FixedVolumes&) = delete;
    FixedVolumes& operator=(const FixedVolumes&) = delete;
    std::vector<Volume> volumes() override { return volumes_; }
    std::vector<Volume>& list() { return volumes_; }

private:
    std::vector<Volume> volumes_;
    VolumeProvider* previous_;
};
