#pragma once
// Lets the player drag the knocked-out enemy by a bone: while a drag is asked for, it ties the
// bone in front of the camera to an invisible anchor by a spring, and keeps the anchor one
// unit ahead of the camera and never far above the floor, while the player walks slowly.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/Camera.h"
#include "engine/time/Routine.h"

#include <vector>

class FP_Controller;

class DragRigidbody : public engine::Behaviour {
public:
    // A bone's physics settings from before the drag.
    struct HuesoInfo {
        float linearDamping = 0.0f;
        float angularDamping = 0.0f;
    };

    engine::Ref<FP_Controller> controlador;
    // The anchor's joint; only there while a drag runs.
    engine::Ref<engine::SpringJoint> m_SpringJoint;
    // Set by the bone the player grabs, cleared when he lets go.
    bool arrastrar = false;
    bool esta_arrastrando = false;
    static constexpr float distancia = 1.0f;

    void awake() override;
    // Looks for a bone to drag while one is asked for.
    void update() override;
    // Deactivation stops the drag routine: what it changed is put back here instead.
    void onDisable() override;

    // The camera on this object, else the main camera.
    engine::Camera* FindCamera() const;
    engine::Routine DragObject(float distance);

    static void reflect(engine::Reflector<DragRigidbody>& r);

private:
    void EndDrag();

    std::vector<engine::Ref<engine::Rigidbody>> m_cuerpos;
    std::vector<HuesoInfo> m_huesos;
    float m_walkSpeed = 0.0f;
};
