#pragma once
// Walks its object over the navigation mesh along its own path, with no crowd avoidance, so that
// agents queueing side by side never push each other off their spots. The path is planned when the
// destination changes, when the mesh is rebuilt and when something else moves the object while it
// walks; it ends exactly on the destination (or the reachable point nearest it) and the agent then
// stands still. A destination off the mesh is moved to the nearest point on it and logged as an
// error, once per agent. Agents move in the engine's navigation phase and face where they walk.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/NavMesh.h"

namespace engine {

class NavAgent : public Component {
public:
    float speed = 3.5f;           // metres per second along the path
    float angularSpeed = 720;     // degrees per second turned toward the walking direction; 0 turns at once
    bool updateRotation = true;   // faces the walking direction
    bool isStopped = false;       // holds the agent where it is, keeping its path
    Vector3 destination;          // where it was last sent; writing it sends it there at the next step
    Vector3 velocity;             // metres per second of its last step; written by the agent

    // Sends the agent to `target`; the same target again is free. False when there is no mesh.
    bool SetDestination(Vector3 target);
    void ResetPath();                      // forgets the path and stands still
    bool Warp(Vector3 position);           // moves there at once (onto the mesh) without a path
    bool HasPath() const { return next < path.corners.size(); }
    bool PathPartial() const { return path.partial; }   // the destination is out of reach
    float RemainingDistance() const;       // along the path; 0 once arrived
    int PlanCount() const { return plans; }   // paths planned so far, for tests

    void Advance(float dt);                // one navigation step; NavigationSystem calls it

    void Bind(FieldBinder& binder) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Plan(Vector3 target);
    void Face(Vector3 direction, float dt);

    NavPath path;
    size_t next = 0;              // the corner walked toward
    Vector3 sent;                 // `destination` as the agent last wrote it; a change is a new target
    Vector3 requested;            // the target the path was planned for
    bool hasRequest = false;
    Vector3 placed;               // where the agent last put its object
    uint64_t meshVersion = 0;
    int plans = 0;
    bool loggedOffMesh = false;
    bool loggedUnreachable = false;
};

}  // namespace engine
