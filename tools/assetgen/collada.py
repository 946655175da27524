"""COLLADA 1.4.1 writer for the game's models.

The game reads mesh vertices as stored (it never applies node transforms to
static meshes), so every mesh sits under an identity node. One material per
file: a Phong effect whose diffuse slot is the model's texture (the importer
then reports a white diffuse colour together with the texture path) and
explicit ambient and specular colours and shininess.

Skinned models add a controller (joints, inverse bind matrices, weights), a
joint hierarchy and one animation element holding a matrix track per
animated joint. COLLADA writes matrices row by row.
"""
import numpy as np

HEADER = ('<?xml version="1.0" encoding="utf-8"?>\n'
          '<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">\n'
          '  <asset>\n'
          '    <contributor><authoring_tool>quorvel tools/generate_assets.py</authoring_tool></contributor>\n'
          '    <created>2024-01-01T00:00:00</created>\n'
          '    <modified>2024-01-01T00:00:00</modified>\n'
          '    <unit name="meter" meter="1"/>\n'
          '    <up_axis>Y_UP</up_axis>\n'
          '  </asset>\n')


def fmt(values, precision=6):
    out = []
    for v in np.asarray(values, float).ravel():
        s = '%.*f' % (precision, v)
        if '.' in s:
            s = s.rstrip('0').rstrip('.')
        if s in ('-0', ''):
            s = '0'
        out.append(s)
    return ' '.join(out)


def ints(values):
    return ' '.join(str(int(v)) for v in np.asarray(values).ravel())


class Material:
    def __init__(self, name, image, ambient, specular, shininess):
        self.name = name
        self.image = image
        self.ambient = ambient
        self.specular = specular
        self.shininess = shininess


def _float_source(sid, data, params, count_per=None):
    data = np.asarray(data, float)
    stride = len(params)
    count = data.size // stride
    p = ''.join('<param name="%s" type="float"/>' % n for n in params)
    return ('      <source id="%s">\n'
            '        <float_array id="%s-array" count="%d">%s</float_array>\n'
            '        <technique_common><accessor source="#%s-array" count="%d" stride="%d">%s</accessor></technique_common>\n'
            '      </source>\n') % (sid, sid, data.size, fmt(data), sid, count, stride, p)


def _libraries_material(mat):
    m = mat.name
    return ('  <library_images>\n'
            '    <image id="%s-image" name="%s-image"><init_from>%s</init_from></image>\n'
            '  </library_images>\n'
            '  <library_effects>\n'
            '    <effect id="%s-effect">\n'
            '      <profile_COMMON>\n'
            '        <newparam sid="%s-surface"><surface type="2D"><init_from>%s-image</init_from></surface></newparam>\n'
            '        <newparam sid="%s-sampler"><sampler2D><source>%s-surface</source></sampler2D></newparam>\n'
            '        <technique sid="common">\n'
            '          <phong>\n'
            '            <emission><color>0 0 0 1</color></emission>\n'
            '            <ambient><color>%s</color></ambient>\n'
            '            <diffuse><texture texture="%s-sampler" texcoord="UVMap"/></diffuse>\n'
            '            <specular><color>%s</color></specular>\n'
            '            <shininess><float>%s</float></shininess>\n'
            '          </phong>\n'
            '        </technique>\n'
            '      </profile_COMMON>\n'
            '    </effect>\n'
            '  </library_effects>\n'
            '  <library_materials>\n'
            '    <material id="%s-material" name="%s"><instance_effect url="#%s-effect"/></material>\n'
            '  </library_materials>\n') % (m, m, mat.image, m, m, m, m, m,
                                          fmt(mat.ambient), m, fmt(mat.specular), fmt([mat.shininess]), m, m, m)


def _geometry(name, mesh, mat):
    tri = mesh.triangles
    return ('  <library_geometries>\n'
            '    <geometry id="%s-mesh" name="%s">\n'
            '      <mesh>\n' % (name, name)
            + _float_source(name + '-positions', mesh.positions, ['X', 'Y', 'Z'])
            + _float_source(name + '-normals', mesh.normals, ['X', 'Y', 'Z'])
            + _float_source(name + '-uvs', mesh.uvs, ['S', 'T'])
            + ('        <vertices id="%s-vertices"><input semantic="POSITION" source="#%s-positions"/></vertices>\n'
               '        <triangles material="%s-material" count="%d">\n'
               '          <input semantic="VERTEX" source="#%s-vertices" offset="0"/>\n'
               '          <input semantic="NORMAL" source="#%s-normals" offset="0"/>\n'
               '          <input semantic="TEXCOORD" source="#%s-uvs" offset="0" set="0"/>\n'
               '          <p>%s</p>\n'
               '        </triangles>\n'
               '      </mesh>\n'
               '    </geometry>\n'
               '  </library_geometries>\n') % (name, name, mat.name, len(tri), name, name, name, ints(tri)))


def _bind_material(mat, indent):
    return ('%s<bind_material><technique_common><instance_material symbol="%s-material" target="#%s-material">'
            '<bind_vertex_input semantic="UVMap" input_semantic="TEXCOORD" input_set="0"/>'
            '</instance_material></technique_common></bind_material>\n') % (indent, mat.name, mat.name)


IDENTITY = np.eye(4)


def write_static(path, name, mesh, mat):
    text = (HEADER + _libraries_material(mat) + _geometry(name, mesh, mat)
            + '  <library_visual_scenes>\n'
              '    <visual_scene id="Scene" name="Scene">\n'
              '      <node id="%s" name="%s" type="NODE">\n'
              '        <matrix sid="transform">%s</matrix>\n'
              '        <instance_geometry url="#%s-mesh" name="%s">\n' % (name, name, fmt(IDENTITY), name, name)
            + _bind_material(mat, '          ')
            + '        </instance_geometry>\n'
              '      </node>\n'
              '    </visual_scene>\n'
              '  </library_visual_scenes>\n'
              '  <scene><instance_visual_scene url="#Scene"/></scene>\n'
              '</COLLADA>\n')
    with open(path, 'w', newline='\n') as f:
        f.write(text)


class Joint:
    def __init__(self, name, parent, local):
        self.name = name
        self.parent = parent          # name or None
        self.local = np.asarray(local, float)   # rest transform relative to the parent


def write_skinned(path, name, mesh, mat, joints, inverse_binds, tracks, times):
    """joints: list of Joint in parent-before-child order; inverse_binds:
    per joint 4x4; tracks: {joint name: list of 4x4 local matrices, one per time}."""
    n = len(joints)
    names = [j.name for j in joints]
    # vertex weights
    vcount, v, weights = [], [], []
    for infl in mesh.influences:
        vcount.append(len(infl))
        for bone, w in infl:
            v.extend([bone, len(weights)])
            weights.append(w)
    ctrl = ('  <library_controllers>\n'
            '    <controller id="%s-skin" name="%s">\n'
            '      <skin source="#%s-mesh">\n'
            '        <bind_shape_matrix>%s</bind_shape_matrix>\n'
            '      <source id="%s-joints">\n'
            '        <Name_array id="%s-joints-array" count="%d">%s</Name_array>\n'
            '        <technique_common><accessor source="#%s-joints-array" count="%d" stride="1"><param name="JOINT" type="name"/></accessor></technique_common>\n'
            '      </source>\n' % (name, name, name, fmt(IDENTITY), name, name, n, ' '.join(names), name, n))
    ibm = np.array([m.reshape(-1) for m in inverse_binds])
    ctrl += ('      <source id="%s-bind-poses">\n'
             '        <float_array id="%s-bind-poses-array" count="%d">%s</float_array>\n'
             '        <technique_common><accessor source="#%s-bind-poses-array" count="%d" stride="16"><param name="TRANSFORM" type="float4x4"/></accessor></technique_common>\n'
             '      </source>\n') % (name, name, ibm.size, fmt(ibm), name, n)
    ctrl += ('      <source id="%s-weights">\n'
             '        <float_array id="%s-weights-array" count="%d">%s</float_array>\n'
             '        <technique_common><accessor source="#%s-weights-array" count="%d" stride="1"><param name="WEIGHT" type="float"/></accessor></technique_common>\n'
             '      </source>\n') % (name, name, len(weights), fmt(weights), name, len(weights))
    ctrl += ('        <joints><input semantic="JOINT" source="#%s-joints"/><input semantic="INV_BIND_MATRIX" source="#%s-bind-poses"/></joints>\n'
             '        <vertex_weights count="%d">\n'
             '          <input semantic="JOINT" source="#%s-joints" offset="0"/>\n'
             '          <input semantic="WEIGHT" source="#%s-weights" offset="1"/>\n'
             '          <vcount>%s</vcount>\n'
             '          <v>%s</v>\n'
             '        </vertex_weights>\n'
             '      </skin>\n'
             '    </controller>\n'
             '  </library_controllers>\n') % (name, name, len(mesh.influences), name, name, ints(vcount), ints(v))

    anim = '  <library_animations>\n    <animation id="FreeFall" name="FreeFall">\n'
    for jn in names:
        if jn not in tracks:
            continue
        mats = np.array([m.reshape(-1) for m in tracks[jn]])
        k = len(times)
        anim += ('      <source id="%s-time">\n'
                 '        <float_array id="%s-time-array" count="%d">%s</float_array>\n'
                 '        <technique_common><accessor source="#%s-time-array" count="%d" stride="1"><param name="TIME" type="float"/></accessor></technique_common>\n'
                 '      </source>\n') % (jn, jn, k, fmt(times, 9), jn, k)
        anim += ('      <source id="%s-pose">\n'
                 '        <float_array id="%s-pose-array" count="%d">%s</float_array>\n'
                 '        <technique_common><accessor source="#%s-pose-array" count="%d" stride="16"><param name="TRANSFORM" type="float4x4"/></accessor></technique_common>\n'
                 '      </source>\n') % (jn, jn, mats.size, fmt(mats), jn, k)
        anim += ('      <source id="%s-interpolation">\n'
                 '        <Name_array id="%s-interpolation-array" count="%d">%s</Name_array>\n'
                 '        <technique_common><accessor source="#%s-interpolation-array" count="%d" stride="1"><param name="INTERPOLATION" type="name"/></accessor></technique_common>\n'
                 '      </source>\n') % (jn, jn, k, ' '.join(['LINEAR'] * k), jn, k)
        anim += ('      <sampler id="%s-sampler">'
                 '<input semantic="INPUT" source="#%s-time"/>'
                 '<input semantic="OUTPUT" source="#%s-pose"/>'
                 '<input semantic="INTERPOLATION" source="#%s-interpolation"/></sampler>\n'
                 '      <channel source="#%s-sampler" target="%s/transform"/>\n') % (jn, jn, jn, jn, jn, jn)
    anim += '    </animation>\n  </library_animations>\n'

    children = {}
    for j in joints:
        children.setdefault(j.parent, []).append(j)

    def node(j, depth):
        ind = '  ' * depth
        s = ('%s<node id="%s" name="%s" sid="%s" type="JOINT">\n'
             '%s  <matrix sid="transform">%s</matrix>\n') % (ind, j.name, j.name, j.name, ind, fmt(j.local))
        for c in children.get(j.name, []):
            s += node(c, depth + 1)
        return s + '%s</node>\n' % ind

    root = children[None][0]
    scene = ('  <library_visual_scenes>\n'
             '    <visual_scene id="Scene" name="Scene">\n'
             '      <node id="Armature" name="Armature" type="NODE">\n'
             '        <matrix sid="transform">%s</matrix>\n' % fmt(IDENTITY)
             + node(root, 4)
             + '      </node>\n'
               '      <node id="%s" name="%s" type="NODE">\n'
               '        <matrix sid="transform">%s</matrix>\n'
               '        <instance_controller url="#%s-skin">\n'
               '          <skeleton>#%s</skeleton>\n' % (name, name, fmt(IDENTITY), name, root.name)
             + _bind_material(mat, '          ')
             + '        </instance_controller>\n'
               '      </node>\n'
               '    </visual_scene>\n'
               '  </library_visual_scenes>\n'
               '  <scene><instance_visual_scene url="#Scene"/></scene>\n'
               '</COLLADA>\n')
    text = HEADER + _libraries_material(mat) + _geometry(name, mesh, mat) + anim + ctrl + scene
    with open(path, 'w', newline='\n') as f:
        f.write(text)
