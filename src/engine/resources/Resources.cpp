/*
 * Keeps one table of templates by name, which all four functions reach through Folder().
 */
#include "engine/resources/Resources.h"

#include <map>

#include "engine/core/Log.h"

namespace engine::Resources {

namespace {
std::map<std::string, TemplatePtr, std::less<>>& Folder() {
    // Built on first use, so registering during static initialisation works whatever the order of
    // source files.
    static std::map<std::string, TemplatePtr, std::less<>> folder;
    return folder;
}
}  // namespace

void Register(std::string path, TemplatePtr tpl) {
    // Indexing inserts a new name or overwrites the old entry.
    Folder()[std::move(path)] = std::move(tpl);
}

void Unregister(std::string_view path) {
    if (auto it = Folder().find(path); it != Folder().end()) Folder().erase(it);
}

bool Has(std::string_view path) {
    return Folder().find(path) != Folder().end();
}

TemplatePtr Load(std::string_view path) {
    // Searched with find, since indexing would add an empty entry for a missing name.
    if (auto it = Folder().find(path); it != Folder().end()) return it->second;
    Debug::LogError("Resources: nothing named \"" + std::string(path) + "\" in the resource folder");
    return nullptr;
}

}  // namespace engine::Resources
