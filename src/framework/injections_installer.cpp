/*
 * Delays injection until the pre-start event, then passes the combined object list to each live
 * system.
 */
#include "framework/injections_installer.h"

#include "engine/core/register.h"
#include "framework/bootstrap.h"
#include "framework/injection.h"

namespace Vornel {

void InjectionsInstaller::Process() {
    // The handler captures a Ref and tests it, so it does nothing if the installer is gone by
    // then.
    Bootstrap::Instance()->GamePreStartEvent += [self = engine::Ref<InjectionsInstaller>(this)] {
        if (self) self->Inject();
    };
}

void InjectionsInstaller::Inject() {
    Bootstrap* bootstrap = Bootstrap::Instance();
    if (!bootstrap) return;
    // Works on a copy, leaving Bootstrap's list unchanged. Additional objects come last and
    // therefore win where both fit a field.
    std::vector<engine::Ref<engine::Object>> injections = bootstrap->itemsToInject;
    for (const auto& a : additionalInjections) injections.emplace_back(a.Get());
    if (bootstrap->systems.empty() || injections.empty()) return;
    for (const auto& [type, system] : bootstrap->systems)
        if (system) Vornel::Inject(*system, injections);
}

SG_TYPE(InjectionsInstaller, Installer) {
    SG_FIELD(additionalInjections);
}

}  // namespace Vornel
