#pragma once

#include <QString>
#include <optional>
#include <vector>

// One phone-book region under its three numberings: the index 0-6 of the settings, the
// installer and the region tables of the program state; the number 1-7 of the search window
// and the condition history; and the area of the kana area library (0-5, where 東京都 belongs
// to 関東). Every conversion between them lives here.
class PhoneRegion {
public:
    static constexpr int Count = 7;
    // The kana area library's area that stands for all prefectures.
    static constexpr unsigned AllKanaAreas = 99;

    static std::optional<PhoneRegion> fromIndex(int index);
    static std::optional<PhoneRegion> fromNumber(int number);

    int index() const { return index_; }
    int number() const { return index_ + 1; }
    unsigned kanaArea() const;
    // "北海道・東北" .. "九州・沖縄".
    QString name() const;
    // "Dt01/" .. "Dt07/".
    QString folderName() const;

    // Offered for searching (RegionUse of the program state).
    bool inUse() const;
    // On the hard disk (AreaOnHdd).
    bool onHardDisk() const;
    // Where the region's data lies: the hard-disk copy when it is installed, else the disc.
    QString dataFolder() const;

    // The regions in use, in region order.
    static std::vector<PhoneRegion> regionsInUse();

    friend bool operator==(const PhoneRegion&, const PhoneRegion&) = default;

private:
    explicit PhoneRegion(int index) : index_(index) {}
    int index_;
};
