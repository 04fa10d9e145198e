#include "engine/core/ComponentSnapshot.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing::EngineTest;

class Plain : public Component {};

// A snapshot holds the components in their order when it was taken, whether it keeps them on the stack or
// on the heap; one destroyed since reads as empty and one added since is not in it.
TEST_F(EngineTest, AComponentSnapshotKeepsTheComponentsAsTheyWere) {
    for (int count : {0, 1, 8, 9, 20}) {
        SCOPED_TRACE(count);
        GameObject& g = scene().CreateGameObject("holder");
        for (int i = 0; i < count; ++i) g.AddComponent<Plain>();
        std::vector<Component*> before;
        for (const auto& c : g.components()) before.push_back(c.get());

        const ComponentSnapshot snapshot(g);
        g.AddComponent<Plain>();
        ASSERT_EQ(snapshot.size(), before.size());
        std::size_t i = 0;
        for (const Ref<Component>& ref : snapshot) EXPECT_EQ(ref.get(), before[i++]);
        if (count > 0) {
            DestroyImmediate(*before.back());
            EXPECT_EQ((snapshot.end() - 1)->get(), nullptr);
            EXPECT_EQ(snapshot.begin()->get(), count > 1 ? before.front() : nullptr);
        }
    }
}

}  // namespace
}  // namespace engine
