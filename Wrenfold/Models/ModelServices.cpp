/*
 * Holds the constructor and destructor out of line because the unique_ptr members need their
 * adapter types complete, and the header only forward-declares them.
 */
#include "Models/ModelServices.h"

#include "Models/CaptureControl.h"
#include "Models/FocusServices.h"
#include "Models/FolderChooser.h"
#include "Platform/Calendar/CalendarService.h"
#include "Platform/FileRevealer.h"
#include "Platform/HotKeyBackend.h"
#include "Platform/LoginItem.h"
#include "Platform/Relauncher.h"

namespace wren {

ModelServices::ModelServices(AppEnvironment environment) : environment(std::move(environment)) {}

ModelServices::~ModelServices() = default;

} // namespace wren
