#pragma once
// ComponentRegistry: every component of an engine, in creation order, and the lifecycle moves
// (wake, enable, disable, start) that the frame loop and the object tree ask for.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;

class ComponentRegistry {
  public:
    void Add(Component& c);
    void Remove(Component& c);

    // Awake (once) and OnEnable, as far as the component's state allows. Held back while building.
    void Wake(Component& c);
    void Disable(Component& c);
    // Wakes or disables every component of this object after its activeInHierarchy changed.
    void OnActiveChanged(GameObject& object, bool nowActive);

    // While building a template or a scene, wakes wait; EndBuild wakes what was built.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    // Start for every component that became live before this frame.
    void RunStarts();
    // The per-frame calls, in creation order, to live started components that have them.
    enum class Pass { Update = 0, LateUpdate = 1, FixedUpdate = 2 };
    template <class Fn>
    void ForEachLive(Pass pass, Fn&& fn) {
        const int k = static_cast<int>(pass);
        const std::vector<Entry>& list = lists_[k];
        const std::vector<std::uint64_t>& words = updatable_[k];
        const std::size_t n = list.size();
        // One bit an entry says whether the calls reach it, so a walk steps from one updatable entry to
        // the next without touching the idle ones (those of hidden screens). A call may add, remove or
        // disable others: the word is read afresh after each call, and so is the entry.
        for (std::size_t w = 0; w * kWordBits < n; ++w) {
            std::uint64_t bits = words[w];
            while (bits != 0) {
                const auto b = static_cast<std::size_t>(std::countr_zero(bits));
                const std::size_t i = w * kWordBits + b;
                if (i >= n) break;
                fn(*list[i].component);
                bits = b + 1 < kWordBits ? words[w] & (~std::uint64_t{0} << (b + 1)) : 0;
            }
        }
    }
    // Stops the per-frame call named by `bit` (Component::kUpdateBit ...) for `c`: it has none.
    void Drop(Component& c, std::uint8_t bit);
    // Closes the holes that removals and drops left, once there are enough of them to matter.
    void Compact();
    std::size_t size() const { return all_.size() - holes_; }
    // Without a view, components added from then on that are view-only join no per-frame list.
    void setHasView(bool view) { view_ = view; }
    bool hasView() const { return view_; }
    const std::vector<Component*>& all() const { return all_; }
    // Changes whenever a component joins or leaves, and is never the same for two registries, so a
    // list drawn from all() can be kept until it does.
    std::uint64_t membership() const { return membership_; }
    // Changes whenever a component leaves or the holes in all() are closed, and is never the same for two
    // registries: while it stays, all() only grows at its end, so a list drawn from it can take in just
    // the newcomers.
    std::uint64_t layout() const { return layout_; }

  private:
    struct Entry {
        Component* component = nullptr;  // Empty once removed.
        bool updatable = false;          // Live and started: the per-frame calls reach it.
    };
    // Keeps the entries' flags in step with the component's state.
    void Refresh(const Component& c);
    // Every change of an entry goes through here, so the bits stay true.
    void SetEntry(int k, std::size_t index, Entry e);
    void Append(int k, Entry e);
    void RecountBits(int k);

    static constexpr std::size_t kWordBits = 64;

    std::vector<Component*> all_;              // Owned by their game objects; removed before they are freed.
    std::vector<Entry> lists_[3];              // Those that may still have each per-frame call.
    std::vector<std::uint64_t> updatable_[3];  // Bit i of word i / 64: entry i is updatable.
    std::size_t listHoles_[3] = {0, 0, 0};
    std::size_t holes_ = 0;
    std::vector<Ref<Component>> toStart_;
    std::vector<Ref<Component>> pendingWake_;
    int buildDepth_ = 0;
    bool view_ = true;
    std::uint64_t membership_ = NextMembership();
    std::uint64_t layout_ = NextMembership();

    static std::uint64_t NextMembership();
};

}  // namespace engine
