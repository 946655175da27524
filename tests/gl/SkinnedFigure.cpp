/*
 * Turns a SkinnedFigure into the text of a COLLADA document and builds two figures to feed it.
 * skinnedColladaDocument streams the libraries one after another, geometry, skin, animations, then
 * the scene, with the helpers above it supplying the XML pieces. Ids hold the pieces together, so
 * an id spelled in one helper must match the "#id" reference written in another. A figure's
 * vectors are linked by index: influences run parallel to the mesh's vertices, and parents,
 * influences and channels name joints by their place in the joint list. None of these links is
 * checked here.
 */
#include "SkinnedFigure.h"

#include <sstream>

namespace quorvel::testing {

namespace {

// COLLADA writes matrices row by row; Mat4 is stored column by column.
std::string rowMajor(const Mat4& m) {
    // The stream writes six significant digits by default. Only the first element goes without a
    // leading space, so a translation by (0, 200, 0) becomes "1 0 0 0 0 1 0 200 0 0 1 0 0 0 0 1".
    std::ostringstream out;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) out << (row || column ? " " : "") << m.at(column, row);
    return out.str();
}

template <typename T>
std::string join(const std::vector<T>& values) {
    std::ostringstream out;
    for (size_t i = 0; i < values.size(); ++i) out << (i ? " " : "") << values[i];
    return out.str();
}

// The array count is in floats and the accessor count in elements: 24 positions are 72 floats with
// stride 3, so 72 and 24. The stride must match the params, or readers would step through the
// array wrongly.
std::string floatSource(const std::string& id, const std::vector<float>& values, int stride, const char* params,
                        const char* type = "float") {
    std::ostringstream out;
    out << "<source id=\"" << id << "\"><float_array id=\"" << id << "-array\" count=\"" << values.size() << "\">"
        << join(values) << "</float_array><technique_common><accessor source=\"#" << id << "-array\" count=\""
        << values.size() / stride << "\" stride=\"" << stride << "\">";
    // A matrix is one parameter with a whole name. Otherwise each character of params names a
    // float of its own, so "XYZ" gives three.
    if (std::string(type) == "float4x4")
        out << "<param name=\"" << params << "\" type=\"float4x4\"/>";
    else
        for (const char* p = params; *p; ++p) out << "<param name=\"" << *p << "\" type=\"float\"/>";
    out << "</accessor></technique_common></source>";
    return out.str();
}

// The names are separated by spaces inside the array, so a name that itself contains a space would
// be read as two and shift those after it.
std::string nameSource(const std::string& id, const std::vector<std::string>& names, const char* param) {
    std::ostringstream out;
    out << "<source id=\"" << id << "\"><Name_array id=\"" << id << "-array\" count=\"" << names.size() << "\">"
        << join(names) << "</Name_array><technique_common><accessor source=\"#" << id << "-array\" count=\""
        << names.size() << "\" stride=\"1\"><param name=\"" << param << "\" type=\"name\"/></accessor>"
        << "</technique_common></source>";
    return out.str();
}

// Flattens each matrix to 16 floats in the same row order as rowMajor, which is why callers pass
// stride 16 to floatSource.
std::vector<float> matrices(const std::vector<Mat4>& ms) {
    std::vector<float> out;
    for (const Mat4& m : ms)
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) out.push_back(m.at(column, row));
    return out;
}

// All three inputs share offset 0, so one index picks position, normal and texture coordinate
// together. The mesh therefore needs these three vectors equally long and in the same order, with
// three indices to a triangle.
std::string geometry(const std::string& id, const ColladaMesh& mesh) {
    std::vector<float> p, n, t;
    for (const Vec3& v : mesh.positions) p.insert(p.end(), {v.x, v.y, v.z});
    for (const Vec3& v : mesh.normals) n.insert(n.end(), {v.x, v.y, v.z});
    for (const auto& v : mesh.uvs) t.insert(t.end(), {v[0], v[1]});
    std::ostringstream doc;
    doc << "<geometry id=\"" << id << "\"><mesh>" << floatSource(id + "-pos", p, 3, "XYZ")
        << floatSource(id + "-nrm", n, 3, "XYZ") << floatSource(id + "-uv", t, 2, "ST") << "<vertices id=\"" << id
        << "-vtx\"><input semantic=\"POSITION\" source=\"#" << id << "-pos\"/></vertices>"
        << "<triangles material=\"surface\" count=\"" << mesh.indices.size() / 3 << "\">"
        << "<input semantic=\"VERTEX\" source=\"#" << id << "-vtx\" offset=\"0\"/>"
        << "<input semantic=\"NORMAL\" source=\"#" << id << "-nrm\" offset=\"0\"/>"
        << "<input semantic=\"TEXCOORD\" source=\"#" << id << "-uv\" offset=\"0\" set=\"0\"/>"
        << "<p>" << join(mesh.indices) << "</p></triangles></mesh></geometry>";
    return doc.str();
}

// The symbol "surface" is the material name on the triangles in geometry(), and "UVMap" is the
// texcoord the effect's texture asks for; input set 0 is the TEXCOORD set written there. Renaming
// one end alone breaks the link to the texture.
const char* kBindMaterial =
    R"(<bind_material><technique_common><instance_material symbol="surface" target="#mat">)"
    R"(<bind_vertex_input semantic="UVMap" input_semantic="TEXCOORD" input_set="0"/>)"
    R"(</instance_material></technique_common></bind_material>)";

// Writes the joint and, nested inside it, its whole subtree. The skin finds a joint by its sid and
// an animation channel by its id, so both carry the name. The matrix's sid "transform" is the
// other half of the channel's target.
void writeJoint(std::ostringstream& doc, const SkinnedFigure& figure, int j) {
    const FigureJoint& joint = figure.joints[j];
    doc << "<node id=\"" << joint.name << "\" sid=\"" << joint.name << "\" name=\"" << joint.name
        << "\" type=\"JOINT\"><matrix sid=\"transform\">" << rowMajor(translate(Mat4(), joint.offset))
        << "</matrix>";
    // Children are found by scanning the whole list, so a parent need not stand before its
    // children.
    for (size_t c = 0; c < figure.joints.size(); ++c)
        if (figure.joints[c].parent == j) writeJoint(doc, figure, static_cast<int>(c));
    doc << "</node>";
}

// Adds up the offsets from the joint to its root, which is enough because the bind pose has no
// rotation or scale. For J4 of the five-joint chain that is (0, 4, 0). The parent links must end
// in a negative index for the loop to stop.
Vec3 bindPosition(const SkinnedFigure& figure, int j) {
    Vec3 at;
    for (; j >= 0; j = figure.joints[j].parent) at = at + figure.joints[j].offset;
    return at;
}

void append(ColladaMesh& into, const ColladaMesh& part) {
    // Taken before the insertion below, while the size still is the number of vertices already
    // there. With one 24-vertex cube in place, index 0 of the next part becomes 24.
    const unsigned base = static_cast<unsigned>(into.positions.size());
    into.positions.insert(into.positions.end(), part.positions.begin(), part.positions.end());
    into.normals.insert(into.normals.end(), part.normals.begin(), part.normals.end());
    into.uvs.insert(into.uvs.end(), part.uvs.begin(), part.uvs.end());
    for (unsigned i : part.indices) into.indices.push_back(base + i);
}

}  // namespace

std::string skinnedColladaDocument(const SkinnedFigure& figure) {
    std::ostringstream doc;
    // The preamble has to leave its phong element open: the text here goes on inside it, then
    // closes it and the effect library.
    doc << colladaPreamble() << R"(
<ambient><color>0.2 0.2 0.2 1</color></ambient><diffuse><texture texture="skin-sampler" texcoord="UVMap"/></diffuse>
<specular><color>0 0 0 1</color></specular><shininess><float>1</float></shininess>
</phong></technique></profile_COMMON></effect></library_effects>
<library_materials><material id="mat"><instance_effect url="#fx"/></material></library_materials>
<library_geometries>)" << geometry("figure", figure.mesh);
    // Stands at x 300 to 340, clear of the two-block figure, whose arm swings the other way.
    if (figure.withStaticPart) doc << geometry("part", cube({300, 0, -20}, {340, 40, 20}));
    doc << "</library_geometries>";

    // The skin: joints, inverse bind matrices (the joints only translate in
    // the bind pose), and the weights per vertex.
    std::vector<std::string> names;
    std::vector<Mat4> inverseBind;
    for (size_t j = 0; j < figure.joints.size(); ++j) {
        names.push_back(figure.joints[j].name);
        // The inverse of a pure translation is its negation: the arm bound at (0, 200, 0) gets a
        // translation by (0, -200, 0).
        inverseBind.push_back(translate(Mat4(), bindPosition(figure, static_cast<int>(j)) * -1.0f));
    }
    std::vector<float> weights;
    std::vector<int> counts, pairs;
    // Flattens the influences into a count per vertex and pairs of joint index and weight index.
    // In the two-block figure vertex 0 gives the pair "0 0" and vertex 24 gives "1 24".
    for (const auto& vertex : figure.influences) {
        counts.push_back(static_cast<int>(vertex.size()));
        for (const auto& [joint, weight] : vertex) {
            pairs.push_back(joint);
            // The size before the push is the index the weight is about to get, so these two lines
            // must keep their order.
            pairs.push_back(static_cast<int>(weights.size()));
            weights.push_back(weight);
        }
    }
    doc << R"(<library_controllers><controller id="skin"><skin source="#figure">)"
        << "<bind_shape_matrix>" << rowMajor(Mat4()) << "</bind_shape_matrix>"
        << nameSource("skin-joints", names, "JOINT") << floatSource("skin-bind", matrices(inverseBind), 16, "TRANSFORM", "float4x4")
        << floatSource("skin-weights", weights, 1, "W")
        << R"(<joints><input semantic="JOINT" source="#skin-joints"/>)"
        << R"(<input semantic="INV_BIND_MATRIX" source="#skin-bind"/></joints>)"
        << "<vertex_weights count=\"" << figure.influences.size() << "\">"
        << R"(<input semantic="JOINT" source="#skin-joints" offset="0"/>)"
        << R"(<input semantic="WEIGHT" source="#skin-weights" offset="1"/>)"
        << "<vcount>" << join(counts) << "</vcount><v>" << join(pairs) << "</v></vertex_weights>"
        << "</skin></controller></library_controllers>";

    if (!figure.animation.empty()) {
        doc << "<library_animations>";
        // The ids come from the joint's name, so a joint can have only one channel without
        // repeating ids. Times and poses must be equally long, as the sampler pairs them by
        // position.
        for (const FigureChannel& channel : figure.animation) {
            const std::string id = figure.joints[channel.joint].name + "-anim";
            doc << "<animation id=\"" << id << "\">" << floatSource(id + "-in", channel.times, 1, "T")
                << floatSource(id + "-out", matrices(channel.poses), 16, "TRANSFORM", "float4x4")
                << nameSource(id + "-interp", std::vector<std::string>(channel.times.size(), "LINEAR"),
                              "INTERPOLATION")
                << "<sampler id=\"" << id << "-sampler\"><input semantic=\"INPUT\" source=\"#" << id << "-in\"/>"
                << "<input semantic=\"OUTPUT\" source=\"#" << id << "-out\"/>"
                << "<input semantic=\"INTERPOLATION\" source=\"#" << id << "-interp\"/></sampler>"
                << "<channel source=\"#" << id << "-sampler\" target=\"" << figure.joints[channel.joint].name
                << "/transform\"/></animation>";
        }
        doc << "</library_animations>";
    }

    doc << R"(<library_visual_scenes><visual_scene id="scene"><node id="Armature" name="Armature">)";
    // Starts only from the roots; writeJoint reaches the other joints by recursion.
    for (size_t j = 0; j < figure.joints.size(); ++j)
        if (figure.joints[j].parent < 0) writeJoint(doc, figure, static_cast<int>(j));
    // The skeleton reference names the first joint, so the list must not be empty and should begin
    // with the root of the chain.
    doc << R"(</node><node id="Figure" name="Figure"><instance_controller url="#skin">)"
        << "<skeleton>#" << figure.joints[0].name << "</skeleton>" << kBindMaterial
        << "</instance_controller></node>";
    // Uses the same flag as the geometry above, so the node never refers to a "#part" that was not
    // written.
    if (figure.withStaticPart)
        doc << R"(<node id="Part" name="Part"><instance_geometry url="#part">)" << kBindMaterial
            << "</instance_geometry></node>";
    doc << R"(</visual_scene></library_visual_scenes><scene><instance_visual_scene url="#scene"/></scene>
</COLLADA>
)";
    return doc.str();
}

SkinnedFigure twoBlockFigure(bool animated) {
    SkinnedFigure figure;
    append(figure.mesh, cube({-50, 0, -50}, {50, kBlockHeight, 50}));
    append(figure.mesh, cube({-50, kBlockHeight, -50}, {50, 2 * kBlockHeight, 50}));
    // Offsets are relative to the parent, and the hip lies at the origin, so the arm's joint sits
    // on the seam between the blocks.
    figure.joints = {{"Hip", -1, {0, 0, 0}}, {"Arm", 0, {0, kBlockHeight, 0}}};
    // The first cube's 24 vertices follow the hip, the second's the arm.
    for (size_t v = 0; v < figure.mesh.positions.size(); ++v) figure.influences.push_back({{v < 24 ? 0 : 1, 1.0f}});
    if (animated) {
        // A channel replaces the joint's whole local matrix, so each key must repeat the joint's
        // offset. With the rotation alone the arm would drop to the hip.
        const Mat4 atJoint = translate(Mat4(), Vec3(0, kBlockHeight, 0));
        figure.animation.push_back(
            {1, {0, 1000}, {rotate(atJoint, 90, Vec3(0, 0, 1)), rotate(atJoint, 180, Vec3(0, 0, 1))}});
    }
    return figure;
}

SkinnedFigure fiveInfluenceFigure() {
    SkinnedFigure figure;
    figure.mesh = cube({-1, -1, -1}, {1, 1, 1});
    figure.joints = {{"J0", -1, {0, 0, 0}}, {"J1", 0, {0, 1, 0}}, {"J2", 1, {0, 1, 0}}, {"J3", 2, {0, 1, 0}},
                     {"J4", 3, {0, 1, 0}}};
    // The five equal weights add up to 1, and there is one more of them than a four-component
    // vertex attribute can hold.
    for (size_t v = 0; v < figure.mesh.positions.size(); ++v)
        figure.influences.push_back({{0, 0.2f}, {1, 0.2f}, {2, 0.2f}, {3, 0.2f}, {4, 0.2f}});
    return figure;
}

}  // namespace quorvel::testing
