/*
 * Keeps components in creation order and takes them through awake, live and started. all_ holds
 * them all, while three lists hold those that may still get each per-frame call, with one bit an
 * entry for those it reaches now. Removal empties a slot instead of shifting the rest, so the
 * indexes stored in components hold during a walk; Compact, which moves entries, must run outside
 * any walk. State flags change before the matching callback runs, so a callback that comes back in
 * here sees the new state.
 */
#include "engine/core/ComponentRegistry.h"

#include <algorithm>
#include <atomic>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentSnapshot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/sequence/Scheduler.h"

namespace engine {

std::uint64_t ComponentRegistry::NextMembership() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

void ComponentRegistry::Add(Component& c) {
    c.registryIndex_ = static_cast<int>(all_.size());
    all_.push_back(&c);
    membership_ = NextMembership();
    // A view-only component without a view keeps listIndex_ at -1, which Remove, Refresh and Drop
    // take to mean that it is not listed.
    for (int k = 0; k < 3 && (view_ || !c.viewOnly()); ++k) {
        c.listIndex_[k] = static_cast<int>(lists_[k].size());
        Append(k, {&c, false});
    }
    if (building())
        pendingWake_.emplace_back(c);
    else
        Wake(c);
}

void ComponentRegistry::Remove(Component& c) {
    if (c.registryIndex_ < 0) return;
    all_[static_cast<std::size_t>(c.registryIndex_)] = nullptr;
    membership_ = NextMembership();
    layout_ = NextMembership();
    c.registryIndex_ = -1;
    for (int k = 0; k < 3; ++k) {
        if (c.listIndex_[k] >= 0) {
            SetEntry(k, static_cast<std::size_t>(c.listIndex_[k]), Entry{});
            ++listHoles_[k];
        }
        c.listIndex_[k] = -1;
    }
    ++holes_;
}

void ComponentRegistry::Wake(Component& c) {
    if (building() || c.destroying_ || !c.owner_->activeInHierarchy()) return;
    if (!c.awoken_) {
        // Set first, so that enabling from inside Awake cannot run Awake again, and an Awake that
        // throws is not retried.
        c.awoken_ = true;
        CallbackGuard::Run(c, "Awake", [&] { c.Awake(); });
    }
    // Awake may have disabled it, deactivated its object or destroyed it.
    if (c.enabled_ && !c.live_ && !c.destroying_ && c.owner_->activeInHierarchy()) {
        c.live_ = true;
        Refresh(c);
        CallbackGuard::Run(c, "OnEnable", [&] { c.OnEnable(); });
        // Disabling and enabling again before the first frame queues the component twice;
        // RunStarts skips the second entry because started_ is set by then.
        if (!c.started_) toStart_.emplace_back(c);
    }
}

void ComponentRegistry::Disable(Component& c) {
    if (!c.live_) return;
    // Cleared first: if OnDisable throws, the guard may call setEnabled(false), which leads back
    // here and must return at once.
    c.live_ = false;
    Refresh(c);
    CallbackGuard::Run(c, "OnDisable", [&] { c.OnDisable(); });
}

void ComponentRegistry::OnActiveChanged(GameObject& object, bool nowActive) {
    // Copy: a callback may add components to this object.
    const ComponentSnapshot list(object);
    Scheduler& scheduler = Engine::Current().scheduler();
    for (const auto& ref : list) {
        Component* c = ref.get();
        if (!c) continue;
        if (nowActive) {
            Wake(*c);
        } else {
            Disable(*c);
            // Needed even for a component that was already disabled, where Disable returns early
            // but sequences may still be running.
            scheduler.StopAll(*c);
        }
    }
}

void ComponentRegistry::EndBuild() {
    // Only the outermost build wakes anything: at depth 2 the first call leaves 1 and returns. A
    // call at depth 0 does nothing.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    std::vector<Ref<Component>> pending;
    // Swapped out because an Awake may build something itself, and that build must fill and empty
    // a list of its own.
    pending.swap(pendingWake_);
    for (auto& ref : pending)
        if (Component* c = ref.get()) Wake(*c);
}

void ComponentRegistry::RunStarts() {
    std::vector<Ref<Component>> batch;
    // A Start that enables other components adds to the emptied toStart_, so they wait for the
    // next RunStarts and this walk is undisturbed.
    batch.swap(toStart_);
    for (auto& ref : batch) {
        Component* c = ref.get();
        if (!c || c->started_) continue;
        if (!c->live_) {
            continue;  // Disabled again before its first frame: it starts when next enabled.
        }
        c->started_ = true;
        // Raises the updatable bits before Start runs, so the per-frame calls later in this same
        // frame already reach the component.
        Refresh(*c);
        CallbackGuard::Run(*c, "Start", [c] { c->Start(); });
    }
}

void ComponentRegistry::Refresh(const Component& c) {
    for (int k = 0; k < 3; ++k)
        if (c.listIndex_[k] >= 0) {
            const auto i = static_cast<std::size_t>(c.listIndex_[k]);
            SetEntry(k, i, {lists_[k][i].component, c.live_ && c.started_});
        }
}

void ComponentRegistry::SetEntry(int k, std::size_t index, Entry e) {
    // Entry 70 is bit 6 of word 1.
    std::uint64_t& word = updatable_[k][index / kWordBits];
    const std::uint64_t bit = std::uint64_t{1} << (index % kWordBits);
    word = e.updatable ? word | bit : word & ~bit;
    lists_[k][index] = e;
}

void ComponentRegistry::Append(int k, Entry e) {
    // A word must exist before SetEntry writes to it: entry 64 is the first to need a second one.
    if (lists_[k].size() % kWordBits == 0) updatable_[k].push_back(0);
    lists_[k].push_back(Entry{});
    SetEntry(k, lists_[k].size() - 1, e);
}

void ComponentRegistry::RecountBits(int k) {
    // Rounds up, so 65 entries get two words.
    updatable_[k].assign((lists_[k].size() + kWordBits - 1) / kWordBits, 0);
    for (std::size_t i = 0; i < lists_[k].size(); ++i)
        if (lists_[k][i].updatable) updatable_[k][i / kWordBits] |= std::uint64_t{1} << (i % kWordBits);
}

void ComponentRegistry::Drop(Component& c, std::uint8_t bit) {
    const int k = bit == Component::kUpdateBit ? 0 : bit == Component::kLateUpdateBit ? 1 : 2;
    if (c.listIndex_[k] < 0) return;
    SetEntry(k, static_cast<std::size_t>(c.listIndex_[k]), Entry{});
    c.listIndex_[k] = -1;
    ++listHoles_[k];
}

void ComponentRegistry::Compact() {
    // Holes are skipped by every walk, so they may wait; closing them each frame something is
    // destroyed or dropped would cost a pass over every component.
    for (int k = 0; k < 3; ++k) {
        auto& list = lists_[k];
        // A list of 800 entries is closed up only once it has more than 64 + 100 = 164 holes.
        if (listHoles_[k] <= 64 + list.size() / 8) continue;
        std::size_t w = 0;
        for (std::size_t r = 0; r < list.size(); ++r) {
            Component* c = list[r].component;
            if (!c) continue;
            c->listIndex_[k] = static_cast<int>(w);
            // w never passes r, so this overwrites only entries already read, and creation order
            // is kept.
            list[w++] = list[r];
        }
        list.resize(w);
        listHoles_[k] = 0;
        RecountBits(k);
    }
    const bool manyHoles = holes_ > 64 + all_.size() / 8;
    if (!manyHoles) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < all_.size(); ++r) {
        if (!all_[r]) continue;
        all_[r]->registryIndex_ = static_cast<int>(w);
        all_[w++] = all_[r];
    }
    all_.resize(w);
    holes_ = 0;
    // The indexes have shifted, so layout_ changes; membership_ stays, since the same components
    // are present.
    layout_ = NextMembership();
}

}  // namespace engine
