#pragma once

#include "client/host/ClientNames.h"
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "foundation/text/EnumNames.h"

#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {
class AnimStateMachine;
class Material;
class Shader;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// A change made to a whole model at once, to the matching parts below its root.
class BaseModifyAction : public Asset {
public:
    std::string ActionName;

    virtual void SetupSceneObject(SceneObject& root) = 0;

protected:
    void DescribeName(Schema& schema);
};

/// Sets material values on the own materials of the model's renderers whose shader is `RuleShader`, or on all.
class ModifyMaterial final : public BaseModifyAction {
public:
    struct FloatProp {
        std::string PropertyName;
        float Value = 0;
        void Describe(Schema& schema);
    };
    struct ColorProp {
        std::string PropertyName;
        Color Value = Color::White;
        void Describe(Schema& schema);
    };
    struct VectorProp {
        std::string PropertyName;
        Vec4 Value{0};
        void Describe(Schema& schema);
    };
    struct TextureProp {
        std::string PropertyName;
        Vec2 MapTile{1};
        Vec2 MapOffset{0};
        void Describe(Schema& schema);
    };

    std::shared_ptr<Engine::Shader> RuleShader;
    bool ForceAllShaderWork = false;
    std::vector<FloatProp> FloatWork;
    std::vector<ColorProp> ColorWork;
    std::vector<VectorProp> VectorWork;
    std::vector<TextureProp> TextureWork;

    void SetupSceneObject(SceneObject& root) override;
    /// The lists in order, each entry only where the material has its property.
    void ModifyOneMaterial(Engine::Material& material) const;

    void Describe(Schema& schema) override;
};

/// Drives the model's state machines: sets parameters, or plays or cross-fades to a state.
class ModifyAnimatorState final : public BaseModifyAction {
public:
    enum class StateMethod { Parameter, PlayState, CrossFadeState };

    struct BoolParameter {
        std::string BoolName;
        bool Value = false;
        void Describe(Schema& schema);
    };
    struct FloatParameter {
        std::string FloatName;
        float Value = 0;
        void Describe(Schema& schema);
    };
    struct IntParameter {
        std::string IntName;
        int Value = 0;
        void Describe(Schema& schema);
    };

    StateMethod TargetStateMethod = StateMethod::Parameter;
    std::string TargetStateName;
    std::string TargetLayerName = "Base Layer";
    /// A part of the target state's length.
    float CrossFadeDuration = 0.3f;
    std::vector<std::string> TriggerGroup;
    std::vector<BoolParameter> BoolGroup;
    std::vector<FloatParameter> FloatGroup;
    std::vector<IntParameter> IntGroup;

    void SetupSceneObject(SceneObject& root) override;
    void GoState_Parameter(const std::vector<Engine::AnimStateMachine*>& animators) const;
    void GotState_PlayState(const std::vector<Engine::AnimStateMachine*>& animators) const;
    void GotState_CrossFadeState(const std::vector<Engine::AnimStateMachine*>& animators) const;

    void Describe(Schema& schema) override;
};
ZQ_ENUM_NAMES(ModifyAnimatorState::StateMethod, Parameter, PlayState, CrossFadeState);

/// The model checker's settings: button sizes and named groups of modify actions.
class ModelCheckerConfig final : public Asset {
public:
    struct CustSettings {
        std::string WorkName = "Custom Work";
        std::vector<std::shared_ptr<BaseModifyAction>> ModifyActions;
        void Describe(Schema& schema);
    };

    int ButtonHeight = 30;
    int ButtonWidth = 100;
    std::vector<CustSettings> SettingGroup;

    void Describe(Schema& schema) override;
};

/// Lays the models below it out in rows of `WidthCount`, `SpaceX` and `SpaceZ` apart, and applies a group of actions of
/// its settings to every one of them.
class ModelChecker final : public Component {
public:
    int WidthCount = 10;
    float SpaceX = 2;
    float SpaceZ = 2;
    std::shared_ptr<ModelCheckerConfig> UserConfig;

    /// Runs every action of the settings' group at this place on each model below the checker; nothing when there is
    /// no such group.
    void RunWork(int32_t group);

    void Describe(Schema& schema) override;

private:
    void Start() override;
};

} // namespace Dravik::ZQ
