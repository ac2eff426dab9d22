#include "app/workbench/component_registration.h"

#include "app/workbench/sample_spinner.h"
#include "engine/core/component_registry.h"

void RegisterAllComponents(wb::ComponentRegistry& registry) {
    registry.Add<wb::SampleSpinner>();
}
