#pragma once
// Start-up steps run once by Bootstrap, sorted by Order (stable: equal orders keep scene order).
#include "engine/core/component.h"

namespace Vornel {

class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual int Order() const = 0;
    virtual void Process() = 0;
};

class Installer : public engine::Component, public IInstaller {};

}  // namespace Vornel
