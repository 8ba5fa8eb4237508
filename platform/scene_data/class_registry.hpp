#pragma once
// The registration API of component classes (ClassRegistry, ClassBuilder, describe()) lives in core, so
// behaviours reach it without the scene-data loader; this path stays for the loader's own users.

#include "platform/core/class_registry.hpp"
