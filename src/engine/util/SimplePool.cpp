/*
 * Keeps one list of copies per live template in a static table. Spawn reactivates the first
 * inactive copy or instantiates a new one, and Despawn deactivates a copy but leaves it in its
 * list, so being inactive is what marks it as free. Gone copies are dropped as the lists are used.
 */
#include "engine/util/SimplePool.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Log.h"

namespace engine::SimplePool {

namespace {
struct Pool {
    std::weak_ptr<const Template> tpl;  // Tells a freed template from a new one at the same address.
    std::vector<Ref<GameObject>> copies;
};

std::vector<Pool>& Pools() {
    static std::vector<Pool> pools;
    return pools;
}

Pool& PoolOf(const TemplatePtr& tpl) {
    auto& pools = Pools();
    pools.erase(std::remove_if(pools.begin(), pools.end(), [](const Pool& p) { return p.tpl.expired(); }),
                pools.end());
    for (Pool& p : pools)
        if (p.tpl.lock() == tpl) return p;
    pools.push_back({tpl, {}});
    return pools.back();
}

void Prune(Pool& pool) {
    auto& c = pool.copies;
    c.erase(
        std::remove_if(c.begin(), c.end(), [](const Ref<GameObject>& r) { return !r || r->isDestroying(); }),
        c.end());
}
}  // namespace

GameObject& Spawn(const TemplatePtr& tpl, Vec3 position, Quat rotation) {
    Pool& pool = PoolOf(tpl);
    // The first idle copy, dropping the gone ones on the way; those beyond it are dropped by a later walk,
    // as every use of the list passes over or drops them.
    auto& c = pool.copies;
    GameObject* idle = nullptr;
    std::size_t kept = 0;
    std::size_t next = 0;
    // Kept copies slide down over gone ones. With [gone, in use, idle, x] the walk stops after the
    // idle copy with kept = 2 and next = 3; the erase then leaves [in use, idle, x], so the idle
    // copy sits at kept - 1.
    while (next < c.size() && !idle) {
        GameObject* g = c[next].get();
        if (g && !g->isDestroying()) {
            if (kept != next) c[kept] = std::move(c[next]);
            ++kept;
            if (!g->activeSelf()) idle = g;
        }
        ++next;
    }
    c.erase(c.begin() + static_cast<std::ptrdiff_t>(kept), c.begin() + static_cast<std::ptrdiff_t>(next));
    if (idle) {
        GameObject& g = *idle;
        g.NewGeneration();
        // The new generation empties the pool's own handle too, so the slot needs a fresh one or
        // the copy would be lost to the pool.
        c[kept - 1] = Ref<GameObject>(g);
        g.transform().setPosition(position);
        g.transform().setRotation(rotation);
        g.SetActive(true);
        return g;
    }
    GameObject& g = Instantiate(*tpl, position, rotation);
    c.emplace_back(g);
    return g;
}

void Despawn(GameObject& object) {
    object.SetActive(false);
    for (Pool& pool : Pools())
        for (Ref<GameObject>& ref : pool.copies)
            if (ref.Is(&object)) {
                // Ends the handles held by the last user; the pool's slot is then renewed, as in
                // Spawn.
                object.NewGeneration();
                ref = Ref<GameObject>(object);
                return;
            }
}

std::size_t CountAlive(const TemplatePtr& tpl) {
    Pool& pool = PoolOf(tpl);
    Prune(pool);
    return pool.copies.size();
}

std::size_t CountInUse(const TemplatePtr& tpl) {
    Pool& pool = PoolOf(tpl);
    // Pruning first also means that the count below never goes through an empty handle.
    Prune(pool);
    return static_cast<std::size_t>(std::count_if(pool.copies.begin(), pool.copies.end(),
                                                  [](const Ref<GameObject>& r) { return r->activeSelf(); }));
}

}  // namespace engine::SimplePool
