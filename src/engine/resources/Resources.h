#pragma once
// Resources: the resource folder, a table of names to templates that code loads by name at run time
// ("PopupManager"). Like the layer names it is project data, shared by every engine of the process.
//
// Content registers its templates once; Load answers the template of a name, or nullptr with an error
// in the log when the folder holds nothing of that name.
#include <string>
#include <string_view>

#include "engine/core/Template.h"

namespace engine::Resources {

// Puts `tpl` in the folder under `path`, replacing what was there.
void Register(std::string path, TemplatePtr tpl);
void Unregister(std::string_view path);
bool Has(std::string_view path);
TemplatePtr Load(std::string_view path);

}  // namespace engine::Resources
