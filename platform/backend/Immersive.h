#pragma once

namespace pf {

/// The Android immersive full-screen service (system bars hidden). Desktop and headless
/// runs have none; NoImmersive says so.
class Immersive {
public:
    virtual ~Immersive() = default;
    /// Whether the service exists on this device at all.
    virtual bool isSupported() const = 0;
    /// Whether the device can switch to immersive mode.
    virtual bool isImmersiveSupported() const = 0;
    virtual void setImmersiveMode() = 0;
    virtual int immersiveWidth() const = 0;
    virtual int immersiveHeight() const = 0;
};

class NoImmersive : public Immersive {
public:
    bool isSupported() const override { return false; }
    bool isImmersiveSupported() const override { return false; }
    void setImmersiveMode() override {}
    int immersiveWidth() const override { return 0; }
    int immersiveHeight() const override { return 0; }
};

}  // namespace pf
