/*
 * Uploads the meshes that scenes draw by id and turns a posed vehicle into draw list entries. The
 * constructor fills the primitive table and gives each vehicle its own body, while all of them
 * share one wheel and one shadow mesh. addVehicle then pushes the body, the wheels if wanted, and
 * the shadow.
 */
#include "platform/render/mesh_library.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/primitives.hpp"

namespace qv::render {

MeshLibrary::MeshLibrary(Renderer& renderer) : renderer_(renderer) {
    // primitive() uses the enum's value as the index, so these slots must follow the order of
    // Primitive.
    primitives_[0] = add("box", boxMesh());
    primitives_[1] = add("cylinder", cylinderMesh());
    primitives_[2] = add("sphere", sphereMesh());
    primitives_[3] = add("plane", planeMesh());
    primitives_[4] = add("ground", groundMesh(false));
    primitives_[5] = add("ground_far", groundMesh(true));
    const MeshId wheel = add("wheel", wheelMesh());
    const MeshId shadow = add("shadow", shadowBlobMesh());
    // vehicle() indexes vehicles_ by the enum's value, so this list has to keep the order of those
    // values.
    for (const VehicleKind kind : {VehicleKind::Vortex, VehicleKind::Brute, VehicleKind::Streak,
                                   VehicleKind::Mudlark, VehicleKind::Orbit, VehicleKind::Hauler}) {
        VehicleModel model = buildVehicle(kind);
        vehicles_.push_back(
            {add(model.name, model.body), wheel, shadow, std::move(model.wheels), model.footprint});
    }
}

MeshId MeshLibrary::add(const std::string& name, const MeshData& mesh) {
    const MeshId id = renderer_.addMesh(mesh);
    // Adding a name again points it at the new mesh; ids handed out earlier are left as they are.
    named_[name] = id;
    return id;
}

MeshId MeshLibrary::find(std::string_view name) const {
    const auto it = named_.find(name);
    return it == named_.end() ? MeshId{} : it->second;
}

void addVehicle(DrawList& list, const VehicleMeshes& v, const glm::mat4& world,
                const VehiclePose& pose) {
    list.meshes.push_back({v.body, world, pose.tint});
    for (const WheelMount& w : v.wheels)
        if (pose.wheels)
            list.meshes.push_back({v.wheel, world * wheelTransform(w, pose.wheelSpin, pose.steer)});
    const glm::vec3 blob(v.footprint.x * 0.7f, 1, v.footprint.y * 0.62f);
    // Scaled first, then raised 0.06 along the vehicle's own up axis, then placed by `world`, so
    // the shadow tilts with the vehicle. A footprint 2 wide scales it by 1.4.
    const glm::mat4 shadow = glm::scale(glm::translate(world, {0, 0.06f, 0}), blob);
    list.meshes.push_back({v.shadow, shadow, glm::vec4(1), true});
}

}  // namespace qv::render
