#include "survey/FolderReadAhead.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <utility>

#include "platform/ThreadWaits.h"
#include "survey/EntryLine.h"

namespace kirafu {

FolderReadAhead::FolderReadAhead(std::string driveRoot, int deepestEntered)
    : deepestEntered_(deepestEntered), root_(std::make_unique<ListedFolder>()) {
    root_->path = std::move(driveRoot);
    try {
        for (int r = 0; r < kMostReaders; ++r) readers_.emplace_back([this, r] { ReadAhead(r); });
    } catch (const std::system_error&) {
        // No more threads to be had: the walk lists with those there are, or by itself.
    }
}

FolderReadAhead::~FolderReadAhead() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    WakeReaders(kMostReaders);
    for (std::thread& reader : readers_) reader.join();
}

ListedFolder& FolderReadAhead::Root() {
    return Take(*root_);
}

ListedFolder& FolderReadAhead::Child(ListedFolder& parent, int n, const std::string& name) {
    const auto slot = static_cast<size_t>(n);
    if (slot < parent.children.size() && parent.children[slot]) return Take(*parent.children[slot]);
    auto added = std::make_unique<ListedFolder>();
    added->path = parent.path + "\\" + name;
    added->level = parent.level + 1;
    added_.push_back(std::move(added));
    return Take(*added_.back());
}

ListedFolder& FolderReadAhead::Take(ListedFolder& folder) {
    for (;;) {
        int state = folder.state.load(std::memory_order_acquire);
        if (state == ListedFolder::kListed) return folder;
        if (state == ListedFolder::kWaiting &&
            folder.state.compare_exchange_strong(state, ListedFolder::kListing,
                                                 std::memory_order_acq_rel)) {
            List(folder, ownListing_);
            return folder;
        }
        // The reader has it in hand (or gives it back when it fails): meanwhile a folder it has
        // not come to is listed here, when there is one.
        if (ListedFolder* other = ClaimPending(false)) {
            List(*other, ownListing_);
            continue;
        }
        std::unique_lock<std::mutex> lock(mutex_);
        listed_.wait(lock, [&folder] {
            return folder.state.load(std::memory_order_acquire) != ListedFolder::kListing;
        });
    }
}

void FolderReadAhead::List(ListedFolder& folder, FolderListing& listing) {
    const auto started = std::chrono::steady_clock::now();
    const int64_t waitsBefore = WaitsOfThisThread();
    if (!listing.FindFirst(folder.path)) {
        folder.error = listing.error();
    } else {
        const bool entered = folder.level <= deepestEntered_;
        do {
            const ListingEntry& e = listing.entry();
            if (e.attr == kAttrDirectory) {
                folder.texts.append(e.name);
                std::unique_ptr<ListedFolder> child;
                if (entered && e.name != "." && e.name != "..") {
                    child = std::make_unique<ListedFolder>();
                    child->path.reserve(folder.path.size() + 1 + e.name.size());
                    child->path.append(folder.path).append("\\").append(e.name);
                    child->level = folder.level + 1;
                }
                folder.children.push_back(std::move(child));
            } else {
                AppendEntryLine(folder.texts, folder.path, e.name, e.size, e.time);
            }
            folder.entries.push_back({folder.texts.size(), e.attr == kAttrDirectory});
        } while (listing.FindNext());
    }
    listing.FindClose();
    folder.bytes = static_cast<int64_t>(folder.texts.capacity() +
                                        folder.entries.capacity() * sizeof(ListedFolder::Text));
    const int64_t waitsAfter = WaitsOfThisThread();
    const bool waitsCounted = waitsBefore >= 0 && waitsAfter >= 0;
    const double waited =
        waitsCounted
            ? static_cast<double>(waitsAfter - waitsBefore)
            : std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double onTheDisk = waitsCounted ? 1 / kEntriesAWait : kDiskSecondsPerEntry;
    int wake = 0;
    {
        // The sub-folders for the reader, the last on top: it starts at the far end. Room is made
        // first: once one is handed out, nothing here may fail.
        const std::lock_guard<std::mutex> lock(mutex_);
        const size_t needed = pending_.size() + folder.children.size();
        if (needed > pending_.capacity())
            pending_.reserve(std::max(needed, 2 * pending_.capacity()));
        held_ += folder.bytes;
        for (const auto& child : folder.children)
            if (child) pending_.push_back(child.get());
        const double perEntry = waited / static_cast<double>(folder.entries.size() + 1);
        waiting_ += (perEntry - waiting_) / 16;
        working_ = waiting_ > onTheDisk ? kMostReaders : 1;
        if (!folder.children.empty()) wake = working_;
        folder.state.store(ListedFolder::kListed, std::memory_order_release);
    }
    listed_.notify_all();
    WakeReaders(wake);
}

void FolderReadAhead::Taken(ListedFolder& folder) {
    int wake = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const bool full = held_ >= kLead;
        held_ -= folder.bytes;
        if (full && held_ < kLead) wake = working_;  // the readers may go on again
    }
    folder.bytes = 0;
    WakeReaders(wake);
}

void FolderReadAhead::Walked(ListedFolder& folder) {
    constexpr size_t kWalkedKept = 256;
    std::vector<std::unique_ptr<ListedFolder>> going;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (std::unique_ptr<ListedFolder>& child : folder.children) {
            if (child) walked_.push_back(std::move(child));
        }
        std::vector<std::unique_ptr<ListedFolder>>().swap(folder.children);
        if (walked_.size() < std::max(kWalkedKept, pending_.size())) return;
        // A folder claimed is never claimed from pending_ again, so its entries there can go;
        // every folder walked has been claimed. (Once in a while only: a pass over pending_
        // for every folder would cost more than the memory saved.)
        std::erase_if(pending_, [](const ListedFolder* pending) {
            return pending->state.load(std::memory_order_acquire) != ListedFolder::kWaiting;
        });
        going.swap(walked_);
    }
}

void FolderReadAhead::WakeReaders(int readers) {
    for (int r = 0; r < readers; ++r) wake_[r].notify_one();
}

ListedFolder* FolderReadAhead::ClaimPending(bool wait, int reader) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        auto ready = [this, reader] {
            return !pending_.empty() && held_ < kLead && reader < working_;
        };
        if (wait) wake_[reader].wait(lock, [this, &ready] { return stop_ || ready(); });
        if (stop_ || !ready()) return nullptr;
        ListedFolder* folder = pending_.back();
        pending_.pop_back();
        int state = ListedFolder::kWaiting;
        if (folder->state.compare_exchange_strong(state, ListedFolder::kListing,
                                                  std::memory_order_acq_rel))
            return folder;
        // The walk took it first.
    }
}

void FolderReadAhead::ReadAhead(int reader) {
    FolderListing listing;
    while (ListedFolder* folder = ClaimPending(true, reader)) {
        try {
            List(*folder, listing);
        } catch (...) {
            // Out of memory here, before any of its sub-folders was handed out: the folder goes
            // back to the walk, which lists the rest itself.
            folder->texts.clear();
            folder->entries.clear();
            folder->children.clear();
            folder->error = {};
            folder->bytes = 0;
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                stop_ = true;
                pending_.clear();
                folder->state.store(ListedFolder::kWaiting, std::memory_order_release);
            }
            listed_.notify_all();
            return;
        }
    }
}

}  // namespace kirafu
