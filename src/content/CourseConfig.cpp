/*
 * Turns the JSON files of the course folder into one CourseConfig, checking values as they are
 * read and throwing a DataError at the first problem. LoadCourseConfigWith runs one reader per
 * file over a shared CourseFiles, and each reader fills its own part of the config. The exception
 * is the end island, whose walls come from ReadIslands and the rest from ReadEndIsland.
 * CheckLayout knows nothing of files: it returns a message and an entry index, which ReadLayouts
 * turns into a position in layouts.json.
 */
#include "content/CourseConfig.h"

#include "engine/data/DataError.h"
#include "engine/data/Document.h"

namespace snowbridge::content {

namespace {

using engine::data::DataError;
using engine::data::Document;
using engine::data::Value;

// The course folder, with at most one file's text given in place of the file.
struct CourseFiles {
    std::filesystem::path dir;
    // Both views borrow the caller's text. An empty name means that every file comes from disk.
    std::string_view givenName;
    std::string_view givenText;

    // The given text is parsed under the path the file would have on disk, so it goes by the same
    // name as the file it stands in for.
    Document Open(const char* name) const {
        if (!givenName.empty() && givenName == name) return Document::Parse(givenText, (dir / name).string());
        return Document::Load(dir / name);
    }
};

// Reads an (x, z) pair, so the y of the result holds z. The limit applies to both signs of both
// numbers.
engine::Vec2 ReadVec2(const Value& v, float limit) {
    if (v.Size() != 2) throw DataError(v.file(), v.line(), v.path(), "expected [x, z]");
    return {v.At(0).AsFloat(-limit, limit), v.At(1).AsFloat(-limit, limit)};
}

// The same lo and hi bound all three numbers, which suits colours (0 to 1) as well as positions
// and velocities.
engine::Vec3 ReadVec3(const Value& v, float lo, float hi) {
    if (v.Size() != 3) throw DataError(v.file(), v.line(), v.path(), "expected three numbers");
    return {v.At(0).AsFloat(lo, hi), v.At(1).AsFloat(lo, hi), v.At(2).AsFloat(lo, hi)};
}

void ReadRacers(const CourseFiles& dir, CourseConfig& c) {
    Document doc = dir.Open("racers.json");
    const Value& root = doc.root();
    root.RejectUnknown({"numPlayer", "colors"});
    c.numPlayer = root.Member("numPlayer").AsInt(2, 16);
    const Value& colors = root.Member("colors");
    for (const Value& col : colors.AsArray()) {
        col.RejectUnknown({"name", "rgb"});
        c.colors.push_back({col.Member("name").AsNonEmptyString(), ReadVec3(col.Member("rgb"), 0.f, 1.f)});
    }
    // Spare colours are fine, too few are not: with numPlayer 4, three colours throw and six pass.
    if (static_cast<int>(c.colors.size()) < c.numPlayer)
        throw DataError(colors.file(), colors.line(), colors.path(),
                        "needs a colour for each of the " + std::to_string(c.numPlayer) + " racers");
}

// The walls are read before the list because every island gets a copy of the same WallSpec.
void ReadIslands(const CourseFiles& dir, CourseConfig& c) {
    Document doc = dir.Open("islands.json");
    const Value& root = doc.root();
    root.RejectUnknown({"islands", "walls"});
    const Value& w = root.Member("walls");
    w.RejectUnknown({"thickness", "height", "guideAngle"});
    // Steeper than 60 degrees the guides would fill a short island; flatter than 20 a push ahead
    // barely slides along them.
    const WallSpec walls{w.Member("thickness").AsFloat(0.2f, 4.f), w.Member("height").AsFloat(0.5f, 20.f),
                         w.Member("guideAngle").AsFloat(20.f, 60.f)};
    // endisland.json has no walls key, so the end island takes its walls from here. ReadEndIsland
    // must go on filling endIsland field by field; assigning a fresh spec there would reset them
    // to the defaults.
    c.endIsland.walls = walls;
    const Value& list = root.Member("islands");
    for (const Value& v : list.AsArray()) {
        v.RejectUnknown({"name", "width", "length", "depth", "points", "booster", "adsGate"});
        IslandSpec s;
        s.name = v.Member("name").AsNonEmptyString();
        // Four lanes of bridges leave an island side by side, so it must be wide enough for all of them.
        s.width = v.Member("width").AsFloat(16.f, 200.f);
        s.length = v.Member("length").AsFloat(6.f, 200.f);
        s.depth = v.Member("depth").AsFloat(0.5f, 50.f);
        const Value& pts = v.Member("points");
        for (const Value& p : pts.AsArray()) {
            engine::Vec2 q = ReadVec2(p, 200.f);
            // Points are relative to the island: x runs from the centre line, z from the start
            // edge. With width 20 and length 16, x may be -10 to 10 and z 0 to 16, edges included.
            // Width and length must therefore be read before the points.
            if (std::abs(q.x) > s.width * 0.5f || q.y < 0.f || q.y > s.length)
                throw DataError(p.file(), p.line(), p.path(), "point lies off the island");
            s.points.push_back(q);
        }
        // Computer racers wind through up to three distinct points; give them room to choose.
        if (s.points.size() < 5)
            throw DataError(pts.file(), pts.line(), pts.path(), "needs at least 5 points");
        const Value& b = v.Member("booster");
        // A null leaves the optional empty, which stands for an island without a booster; the gate
        // below works the same way.
        if (!b.IsNull()) s.booster = ReadVec2(b, 200.f);
        const Value& gate = v.Member("adsGate");
        // The upper bound is this island's own length, so a gate cannot stand beyond its far edge.
        if (!gate.IsNull()) s.adsGate = gate.AsFloat(0.f, s.length);
        s.walls = walls;
        c.islands.push_back(std::move(s));
    }
    if (c.islands.empty())
        throw DataError(list.file(), list.line(), list.path(), "needs at least one island");
}

void ReadEndIsland(const CourseFiles& dir, CourseConfig& c) {
    Document doc = dir.Open("endisland.json");
    const Value& v = doc.root();
    v.RejectUnknown(
        {"width", "length", "depth", "kickSpot", "points", "finishRun", "endTrigger", "scoreZones"});
    // A reference, so the fields are set in place and the walls already stored there survive.
    EndIslandSpec& e = c.endIsland;
    e.width = v.Member("width").AsFloat(16.f, 200.f);
    e.length = v.Member("length").AsFloat(20.f, 400.f);
    e.depth = v.Member("depth").AsFloat(0.5f, 50.f);
    e.kickSpot = ReadVec2(v.Member("kickSpot"), 400.f);
    for (const Value& p : v.Member("points").AsArray()) e.points.push_back(ReadVec2(p, 400.f));
    const Value& run = v.Member("finishRun");
    for (const Value& p : run.AsArray()) e.finishRun.push_back(ReadVec3(p, -400.f, 400.f));
    if (e.finishRun.size() < 4)
        throw DataError(run.file(), run.line(), run.path(), "needs at least 4 points");
    // Each point must lie strictly further ahead than the one before, so equal z values fail too:
    // z of 10, 20, 20 throws at the third point. The points were pushed one per entry, so index i
    // also finds the entry to report.
    for (std::size_t i = 1; i < e.finishRun.size(); ++i)
        if (e.finishRun[i].z <= e.finishRun[i - 1].z)
            throw DataError(run.At(i).file(), run.At(i).line(), run.At(i).path(),
                            "the finish run must go ahead (+z)");
    const Value& trig = v.Member("endTrigger");
    trig.RejectUnknown({"z", "depth"});
    e.endTriggerZ = trig.Member("z").AsFloat(0.f, 50.f);
    e.endTriggerDepth = trig.Member("depth").AsFloat(0.5f, 20.f);
    const Value& zones = v.Member("scoreZones");
    zones.RejectUnknown({"firstZ", "spacing", "depth", "width"});
    e.zoneFirstZ = zones.Member("firstZ").AsFloat(0.f, 400.f);
    e.zoneSpacing = zones.Member("spacing").AsFloat(0.5f, 50.f);
    e.zoneDepth = zones.Member("depth").AsFloat(0.5f, 50.f);
    e.zoneWidth = zones.Member("width").AsFloat(1.f, 100.f);
    // The tenth zone is centred nine spacings after the first and reaches half a depth further.
    // With the defaults of EndIslandSpec that is 14 + 4.5 * 9 + 2.2 = 56.7, which fits the length
    // of 60.
    if (e.zoneFirstZ + e.zoneSpacing * 9.f + e.zoneDepth * 0.5f > e.length)
        throw DataError(zones.file(), zones.line(), zones.path(),
                        "the ten score zones run past the end of the island");
}

void ReadBridges(const CourseFiles& dir, CourseConfig& c) {
    Document doc = dir.Open("bridges.json");
    const Value& root = doc.root();
    root.RejectUnknown({"laneWidth", "bridges"});
    c.laneWidth = root.Member("laneWidth").AsFloat(1.f, 4.4f);
    std::vector<std::string> names;
    // The names go in by enum value, so the index AsEnum returns can be cast straight to a
    // BridgeType.
    for (int k = 0; k < kBridgeTypeCount; ++k) names.emplace_back(BridgeTypeName(static_cast<BridgeType>(k)));
    const Value& list = root.Member("bridges");
    // Sized up front so that entries can come in any order in the file and still land at the index
    // of their kind, which CourseConfig::Bridge relies on.
    c.bridges.assign(kBridgeTypeCount, BridgeSpec{});
    std::vector<bool> seen(kBridgeTypeCount, false);
    for (const Value& v : list.AsArray()) {
        // The kind has to be read before the unknown-key check, since it decides which keys are
        // allowed: a ride with a maxEnergy is rejected.
        const auto kind = static_cast<BridgeType>(v.Member("kind").AsEnum(names));
        const bool ride = IsRideKind(kind);
        if (ride)
            v.RejectUnknown({"kind", "length", "rise"});
        else
            v.RejectUnknown({"kind", "length", "rise", "maxEnergy"});
        // Without this check a second entry would silently overwrite the first.
        if (seen[static_cast<std::size_t>(kind)])
            throw DataError(v.file(), v.line(), v.path() + ".kind",
                            std::string("kind ") + BridgeTypeName(kind) + " twice");
        seen[static_cast<std::size_t>(kind)] = true;
        BridgeSpec s;
        s.kind = kind;
        s.length = v.Member("length").AsFloat(4.f, 60.f);
        s.rise = v.Member("rise").AsFloat(-10.f, 10.f);
        // Rides keep the default maxEnergy of 0.
        if (!ride) s.maxEnergy = v.Member("maxEnergy").AsFloat(0.1f, 10.f);
        c.bridges[static_cast<std::size_t>(kind)] = s;
    }
    // A kind left out would otherwise keep its default-made spec, whose kind field says Normal
    // whatever its index.
    for (int k = 0; k < kBridgeTypeCount; ++k)
        if (!seen[static_cast<std::size_t>(k)])
            throw DataError(list.file(), list.line(), list.path(),
                            std::string("no entry for kind ") + names[static_cast<std::size_t>(k)]);
}

void ReadLayouts(const CourseFiles& dir, CourseConfig& c) {
    Document doc = dir.Open("layouts.json");
    const Value& root = doc.root();
    root.RejectUnknown({"courses"});
    // The two fixed names take indices 0 and 1, so bridge kinds start at 2; that is the offset
    // taken off again in the cast below. Index 2 becomes the kind with value 0.
    std::vector<std::string> names{"Island", "EndGame"};
    for (int k = 0; k < kBridgeTypeCount; ++k) names.emplace_back(BridgeTypeName(static_cast<BridgeType>(k)));
    const Value& list = root.Member("courses");
    for (const Value& v : list.AsArray()) {
        v.RejectUnknown({"name", "layout"});
        CourseLayout course;
        course.name = v.Member("name").AsNonEmptyString();
        const Value& entries = v.Member("layout");
        for (const Value& e : entries.AsArray()) {
            const int n = e.AsEnum(names);
            // The Normal given to islands and the end island is only a filler: CheckLayout looks
            // at typeBridge only once typeElement is Bridge.
            if (n == 0)
                course.layout.push_back({MapElementType::Island, BridgeType::Normal});
            else if (n == 1)
                course.layout.push_back({MapElementType::EndGame, BridgeType::Normal});
            else
                course.layout.push_back({MapElementType::Bridge, static_cast<BridgeType>(n - 2)});
        }
        // Each JSON entry yields exactly one MapInfo, so the index CheckLayout reports also fits
        // the JSON list.
        std::size_t bad = 0;
        std::string problem = CheckLayout(course.layout, bad);
        if (!problem.empty()) {
            // The index can lie one past the end, as when a layout stops right after an island, or
            // be 0 for an empty layout. The error then points at the whole list.
            const Value& at = bad < entries.Size() ? entries.At(bad) : entries;
            throw DataError(at.file(), at.line(), at.path(), problem);
        }
        c.courses.push_back(std::move(course));
    }
    if (c.courses.empty())
        throw DataError(list.file(), list.line(), list.path(), "needs at least one course");
}

void ReadSkies(const CourseFiles& dir, CourseConfig& c) {
    Document doc = dir.Open("skies.json");
    const Value& root = doc.root();
    root.RejectUnknown({"skies"});
    const Value& list = root.Member("skies");
    for (const Value& v : list.AsArray()) {
        v.RejectUnknown({"name", "zenith", "horizon"});
        c.skies.push_back({v.Member("name").AsNonEmptyString(), ReadVec3(v.Member("zenith"), 0.f, 1.f),
                           ReadVec3(v.Member("horizon"), 0.f, 1.f)});
    }
    if (c.skies.empty()) throw DataError(list.file(), list.line(), list.path(), "needs at least one sky");
}

// The jump, walk and travel times must be at least 0.05 and the speeds at least 0.5, while delays,
// door and recovery times may be 0.
void ReadRides(const CourseFiles& dir, CourseConfig& c) {
    Document doc = dir.Open("rides.json");
    const Value& root = doc.root();
    root.RejectUnknown({"railCar", "iceSlide", "elevator"});
    const Value& car = root.Member("railCar");
    car.RejectUnknown({"jumpSeconds", "run1Speed", "run2Speed", "dropDelay", "looseCarSeconds",
                       "recoverSeconds", "bigSnowball", "landingTurnSeconds", "dropVelocity"});
    RailCarTunables& r = c.rides.railCar;
    r.jumpSeconds = car.Member("jumpSeconds").AsFloat(0.05f, 30.f);
    r.run1Speed = car.Member("run1Speed").AsFloat(0.5f, 200.f);
    r.run2Speed = car.Member("run2Speed").AsFloat(0.5f, 200.f);
    r.dropDelay = car.Member("dropDelay").AsFloat(0.f, 30.f);
    r.looseCarSeconds = car.Member("looseCarSeconds").AsFloat(0.f, 60.f);
    r.recoverSeconds = car.Member("recoverSeconds").AsFloat(0.f, 30.f);
    r.bigSnowball = car.Member("bigSnowball").AsFloat(1.f, 10.f);
    r.landingTurnSeconds = car.Member("landingTurnSeconds").AsFloat(0.f, 10.f);
    r.dropVelocity = ReadVec3(car.Member("dropVelocity"), -200.f, 200.f);
    const Value& ice = root.Member("iceSlide");
    ice.RejectUnknown({"climbSpeed", "slideSpeed", "secondClipDelay"});
    IceSlideTunables& i = c.rides.iceSlide;
    i.climbSpeed = ice.Member("climbSpeed").AsFloat(0.5f, 200.f);
    i.slideSpeed = ice.Member("slideSpeed").AsFloat(0.5f, 200.f);
    i.secondClipDelay = ice.Member("secondClipDelay").AsFloat(0.f, 30.f);
    const Value& lift = root.Member("elevator");
    lift.RejectUnknown({"walkInSeconds", "travelSeconds", "walkOutSeconds", "doorSeconds", "doorDrop"});
    ElevatorTunables& e = c.rides.elevator;
    e.walkInSeconds = lift.Member("walkInSeconds").AsFloat(0.05f, 30.f);
    e.travelSeconds = lift.Member("travelSeconds").AsFloat(0.05f, 60.f);
    e.walkOutSeconds = lift.Member("walkOutSeconds").AsFloat(0.05f, 30.f);
    e.doorSeconds = lift.Member("doorSeconds").AsFloat(0.f, 10.f);
    e.doorDrop = lift.Member("doorDrop").AsFloat(0.f, 10.f);
}

}  // namespace

const BridgeSpec* CourseConfig::Bridge(BridgeType kind) const {
    // Works because ReadBridges stores specs by kind. The result is null while the list is
    // unfilled or for a value outside it, and the pointer is good only as long as the vector isn't
    // changed.
    auto i = static_cast<std::size_t>(kind);
    return i < bridges.size() ? &bridges[i] : nullptr;
}

std::string CheckLayout(const std::vector<MapInfo>& layout, std::size_t& badEntry) {
    // Walk the layout as islands, each followed by one snow-fed bridge and at most one ride.
    std::size_t i = 0;
    int islands = 0;
    // Each pass starts where an island or the end island is due and consumes an island, its bridge
    // and an optional ride. For island, snow-fed bridge, end island, i goes 0, 1, 2 and the second
    // pass returns success.
    while (i < layout.size()) {
        badEntry = i;
        const MapInfo& e = layout[i];
        if (e.typeElement == MapElementType::EndGame) {
            if (islands == 0) return "the course needs an island before the end island";
            // badEntry stays on the end island itself, not on the entry that follows it.
            if (i + 1 != layout.size()) return "nothing may follow the end island";
            return {};
        }
        // A bridge seen here is either the first entry or comes after a ride, because the bridge
        // and ride behind an island are consumed further down.
        if (e.typeElement == MapElementType::Bridge)
            return IsRideKind(e.typeBridge) ? "a ride bridge must come right after a snow-fed bridge"
                                            : "two snow-fed bridges need an island between them";
        // Whatever is neither an end island nor a bridge counts as an island.
        ++islands;
        ++i;
        badEntry = i;
        // The bounds test must come first, since an island may be the last entry and i then equals
        // the size.
        if (i >= layout.size() || layout[i].typeElement != MapElementType::Bridge ||
            IsRideKind(layout[i].typeBridge))
            return "an island must be followed by a snow-fed bridge";
        ++i;
        if (i < layout.size() && layout[i].typeElement == MapElementType::Bridge) {
            badEntry = i;
            if (!IsRideKind(layout[i].typeBridge)) return "only a ride bridge may follow a snow-fed bridge";
            ++i;
        }
    }
    // Reached when the entries run out without an end island, or at once for an empty layout,
    // where size() - 1 would wrap around.
    badEntry = layout.empty() ? 0 : layout.size() - 1;
    return "the course must end with the end island (\"EndGame\")";
}

CourseConfig LoadCourseConfig(const std::filesystem::path& assetsDir) {
    // With an empty name CourseFiles::Open never picks the given text.
    return LoadCourseConfigWith(assetsDir, {}, {});
}

CourseConfig LoadCourseConfigWith(const std::filesystem::path& assetsDir, std::string_view fileName,
                                  std::string_view text) {
    const CourseFiles dir{assetsDir / "course", fileName, text};
    CourseConfig c;
    // The order decides which problem is reported when several files have one. A throw from any
    // reader drops the half-filled config, so callers get a complete one or none.
    ReadRacers(dir, c);
    ReadIslands(dir, c);
    ReadEndIsland(dir, c);
    ReadBridges(dir, c);
    ReadLayouts(dir, c);
    ReadSkies(dir, c);
    ReadRides(dir, c);
    return c;
}

}  // namespace snowbridge::content
