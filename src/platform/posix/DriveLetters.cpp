/*
 * Builds the default drive table and the letter memory to keep from the mount entries, the UUID
 * lookup, the home folder and the remembered letters. PresentDrives turns the mount table into
 * candidate drives, each with a root and an identity, dropping covered mounts and repeated
 * identities. BuildDefaultTable first gives every candidate whose identity is remembered its old
 * letter and then hands letters to the rest. Only after that does it build the DriveTable, so
 * letters already placed are seen as in use.
 */
#include "platform/posix/DriveLetters.h"

#include <algorithm>

#include "platform/NameCodec.h"

namespace kirafu {
namespace {

struct Candidate {
    std::string root;
    std::string identity;
};

// For example, no UUID, source "/dev/sdb1" and root "/sub" give "DEVICE=/dev/sdb1,ROOT=/sub".
std::string MountIdentity(const MountEntry& e, const std::string& uuid) {
    std::string id = uuid.empty() ? "DEVICE=" + e.source : "UUID=" + uuid;
    if (e.root != "/") id += ",ROOT=" + e.root;
    return id;
}

// The drives that are here now, in mount table order and the home folder last.
std::vector<Candidate> PresentDrives(const std::vector<MountEntry>& mounts,
                                     const UuidLookup& uuidOf, const std::string& home) {
    // These pointers point into `mounts`, which outlives them here. A later mount that does not
    // count as a drive still removes what it covers.
    std::vector<const MountEntry*> visible;
    for (const MountEntry& e : mounts) {
        // A later mount on the same folder covers the earlier one.
        std::erase_if(visible, [&](const MountEntry* v) { return v->mountPoint == e.mountPoint; });
        if (CountsAsDrive(e) && e.mountPoint != "/") visible.push_back(&e);
    }
    std::vector<Candidate> drives;
    // `member` is a pointer to a Candidate field, so one lambda checks identities and roots alike.
    auto has = [&](auto member, const std::string& value) {
        return std::any_of(drives.begin(), drives.end(),
                           [&](const Candidate& c) { return c.*member == value; });
    };
    for (const MountEntry* e : visible) {
        std::string identity = MountIdentity(*e, uuidOf ? uuidOf(*e) : std::string());
        // Since `visible` keeps mount order, a filesystem seen at two mount points keeps the
        // first.
        if (!has(&Candidate::identity, identity)) drives.push_back({e->mountPoint, identity});
    }
    if (!home.empty() && home != "/" && !has(&Candidate::root, home))
        drives.push_back({home, "HOME=" + home});
    return drives;
}

}  // namespace

DefaultTable BuildDefaultTable(const std::vector<MountEntry>& mounts, const UuidLookup& uuidOf,
                               const std::string& home, const LetterMemory& remembered,
                               std::string_view today) {
    DefaultTable out;
    out.memory = remembered;
    // Sorted by letter, so the scan for the oldest absent drive meets ties in letter order.
    std::sort(out.memory.begin(), out.memory.end(),
              [](const auto& a, const auto& b) { return a.letter < b.letter; });
    std::vector<Drive> drives{{'C', "/"}};
    std::vector<Candidate> fresh;
    for (Candidate& c : PresentDrives(mounts, uuidOf, home)) {
        auto known = std::find_if(out.memory.begin(), out.memory.end(),
                                  [&](const auto& r) { return r.identity == c.identity; });
        // Fresh drives wait until every remembered one has its letter, so none can take a letter a
        // present drive still holds.
        if (known == out.memory.end()) {
            fresh.push_back(std::move(c));
            continue;
        }
        known->lastSeen = std::string(today);
        drives.push_back({known->letter, std::move(c.root)});
    }
    auto inUse = [&](char letter) {
        return std::any_of(drives.begin(), drives.end(),
                           [&](const Drive& d) { return d.letter == letter; });
    };
    for (Candidate& c : fresh) {
        char letter = 0;
        // A letter counts as free only when no memory entry has it, whether that drive is present
        // or absent.
        for (char l = 'D'; l <= 'Z' && !letter; ++l) {
            bool taken = std::any_of(out.memory.begin(), out.memory.end(),
                                     [&](const auto& r) { return r.letter == l; });
            if (!taken) letter = l;
        }
        const std::string where = HostNameToText(c.root);
        if (!letter) {
            // Every letter is remembered: take over the one of the absent drive seen longest ago.
            auto oldest = out.memory.end();
            // The strict < keeps the first of equal days, which is the lowest letter. Comparing
            // "YYYY-MM-DD" strings orders them by date.
            for (auto r = out.memory.begin(); r != out.memory.end(); ++r)
                if (!inUse(r->letter) &&
                    (oldest == out.memory.end() || r->lastSeen < oldest->lastSeen))
                    oldest = r;
            // Every remembered letter belongs to a present drive, so this drive gets none.
            if (oldest == out.memory.end()) {
                out.warnings.push_back(Sjis("空いているドライブ文字がないため、") + where +
                                       Sjis(" にはドライブ文字を割り当てられません。"));
                continue;
            }
            // The letter and lastSeen are read before erase invalidates `oldest`.
            letter = oldest->letter;
            out.warnings.push_back(Sjis("空いているドライブ文字がないため、") + where +
                                   Sjis(" を ") + letter + Sjis(": にしました。これまでの ") +
                                   letter + Sjis(": は別のドライブ（最後に見た日 ") +
                                   oldest->lastSeen + Sjis("）の文字でした。"));
            out.memory.erase(oldest);
        }
        // Remembering it now makes the letter taken for the fresh candidates that follow.
        out.memory.push_back({letter, std::move(c.identity), std::string(today)});
        drives.push_back({letter, std::move(c.root)});
    }
    // The appended entries break the order, so the memory is sorted again.
    std::sort(out.memory.begin(), out.memory.end(),
              [](const auto& a, const auto& b) { return a.letter < b.letter; });
    out.table = DriveTable::FromDrives(std::move(drives));
    return out;
}

}  // namespace kirafu
