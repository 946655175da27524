#!/usr/bin/env python3
"""Writes the GL call counter's wrappers (GlHooks.inc): one counting wrapper
for every OpenGL entry point the installed glew.h declares without a vendor
suffix. The build runs it (CMakeLists.txt); the output is not kept in git.

The GL 1.0/1.1 functions are exported by libGL and called directly, so their
wrappers are functions of the same name (a program's own definitions win over
libGL's, and reach libGL's through the dynamic linker); every later one is a
GLEW pointer, and its wrapper is swapped into the pointer once the entry
points are loaded.

    python3 bench/glcount/generate_gl_hooks.py /usr/include/GL/glew.h build/glcount/GlHooks.inc
"""
import os
import re
import sys

VENDOR_SUFFIX = re.compile(r"(ARB|EXT|NV|NVX|AMD|ATI|APPLE|SGI|SGIS|SGIX|INTEL|KHR|MESA|MESAX|OES|OVR|IBM|HP|SUN|SUNX|"
                           r"WIN|3DFX|GREMEDY|OML|PGI|REND|S3|INGR|IMG|QCOM|ANGLE|ARM|EXTX|WEBGL|I3D|DMP|VIV|FJ)$")
# Entry points that hand the GL bytes to keep; the expression gives how many
# (none for an allocation without data).
UPLOADS = {
    "glBufferData": "data ? size : 0",
    "glBufferSubData": "size",
    "glNamedBufferData": "data ? size : 0",
    "glNamedBufferSubData": "size",
    "glBufferStorage": "data ? size : 0",
    "glNamedBufferStorage": "data ? size : 0",
    "glMapBuffer": "mappedWriteBytes(target, access)",
    "glMapBufferRange": "(access & GL_MAP_WRITE_BIT) ? length : 0",
    "glMapNamedBufferRange": "(access & GL_MAP_WRITE_BIT) ? length : 0",
    "glTexImage1D": "imageBytes(pixels, width, 1, 1, format, type)",
    "glTexImage2D": "imageBytes(pixels, width, height, 1, format, type)",
    "glTexImage3D": "imageBytes(pixels, width, height, depth, format, type)",
    "glTexSubImage1D": "imageBytes(pixels, width, 1, 1, format, type)",
    "glTexSubImage2D": "imageBytes(pixels, width, height, 1, format, type)",
    "glTexSubImage3D": "imageBytes(pixels, width, height, depth, format, type)",
    "glTextureSubImage1D": "imageBytes(pixels, width, 1, 1, format, type)",
    "glTextureSubImage2D": "imageBytes(pixels, width, height, 1, format, type)",
    "glTextureSubImage3D": "imageBytes(pixels, width, height, depth, format, type)",
    "glCompressedTexImage1D": "imageSize",
    "glCompressedTexImage2D": "imageSize",
    "glCompressedTexImage3D": "imageSize",
    "glCompressedTexSubImage1D": "imageSize",
    "glCompressedTexSubImage2D": "imageSize",
    "glCompressedTexSubImage3D": "imageSize",
}
# Instanced draws; the parameter that says how many instances (glew.h's name).
INSTANCES = {
    "glDrawArraysInstanced": "primcount",
    "glDrawElementsInstanced": "primcount",
    "glDrawArraysInstancedBaseInstance": "primcount",
    "glDrawElementsInstancedBaseInstance": "primcount",
    "glDrawElementsInstancedBaseVertex": "instancecount",
    "glDrawElementsInstancedBaseVertexBaseInstance": "primcount",
}
TYPE_WORDS = {"const", "void", "unsigned", "signed", "int", "char", "short", "long", "float", "double", "struct"}


def split_params(text):
    """(type, name) of each parameter; unnamed ones are called a0, a1, ..."""
    text = text.strip()
    if text in ("", "void"):
        return []
    params = []
    for i, raw in enumerate(p.strip() for p in text.split(",")):
        raw = re.sub(r"\s+", " ", raw)
        array = re.match(r"^(.*?)\s*(\w+)\s*\[[^\]]*\]$", raw)
        if array:
            params.append((array.group(1) + " *", array.group(2)))
            continue
        m = re.match(r"^(.*?[\s\*])(\w+)$", raw)
        before = set(re.findall(r"\w+", m.group(1))) - {"const"} if m else set()
        if m and m.group(2) not in TYPE_WORDS and (before or "*" in m.group(1)) and not (
                m.group(2).startswith("GL") and not before):
            name = m.group(2) if not m.group(2).startswith("GL") else "a%d" % i
            params.append((m.group(1).strip(), name))
        else:
            params.append((raw, "a%d" % i))
    return params


def entry_points(source):
    """The directly exported functions and the GLEW pointers, in glew.h's order."""
    direct = [(ret, name, split_params(params))
              for ret, name, params in re.findall(r"^GLAPI (.+?) GLAPIENTRY (gl\w+) \((.*?)\);", source, re.M)]
    typedefs = {proc: (ret.strip(), params) for ret, proc, params in
                re.findall(r"^typedef (.+?) \(GLAPIENTRY \* (PFNGL\w+PROC)\) \((.*?)\);", source, re.M)}
    pointers = []
    for name, glew in re.findall(r"^#define (gl\w+) GLEW_GET_FUN\((__glew\w+)\)", source, re.M):
        proc = "PFN" + name.upper() + "PROC"
        if not VENDOR_SUFFIX.search(name) and proc in typedefs:
            ret, params = typedefs[proc]
            pointers.append((name, glew, proc, ret, split_params(params)))
    return direct, pointers


def body(index, name, params, real):
    lines = ["    const CallScope scope(%d);" % index]
    if name in UPLOADS:
        lines.append("    if (scope.counted) noteUpload(static_cast<long long>(%s));" % UPLOADS[name])
    if name in INSTANCES:
        if INSTANCES[name] not in (n for _, n in params):
            sys.exit("generate_gl_hooks.py: %s has no parameter %s in this glew.h" % (name, INSTANCES[name]))
        lines.append("    if (scope.counted) noteInstances(static_cast<long long>(%s));" % INSTANCES[name])
    lines.append("    return %s(%s);" % (real, ", ".join(n for _, n in params)))
    return lines


def generate(source, header_name):
    direct, pointers = entry_points(source)
    out = ["// Generated by generate_gl_hooks.py from %s; do not edit." % header_name, ""]
    names = [name for _, name, _ in direct] + [p[0] for p in pointers]
    out.append("static const char* const kGlNames[] = {")
    out += ['    "%s",' % n for n in names]
    out.append("};")
    out.append("constexpr int kGlNameCount = %d;" % len(names))
    out.append("static const char* const kGlUploadNames[] = {")
    out += ['    "%s",' % n for n in names if n in UPLOADS]
    out.append("};")
    out.append("")
    index = 0
    for ret, name, params in direct:
        decl = ", ".join("%s %s" % p for p in params)
        out.append('extern "C" %s GLAPIENTRY %s(%s) {' % (ret, name, decl))
        out.append("    using Real = %s(GLAPIENTRY*)(%s);" % (ret, ", ".join(t for t, _ in params)))
        out.append('    static const Real real = reinterpret_cast<Real>(nextSymbol("%s"));' % name)
        out += body(index, name, params, "real")
        out.append("}")
        index += 1
    for name, glew, proc, ret, params in pointers:
        decl = ", ".join("%s %s" % p for p in params)
        out.append("static %s real_%s;" % (proc, name))
        out.append("static %s GLAPIENTRY hook_%s(%s) {" % (ret, name, decl))
        out += body(index, name, params, "real_" + name)
        out.append("}")
        index += 1
    out.append("")
    # GLEW's pointer, the wrapper and the slot for the real entry point of
    # each, as a table: one function of thousands of statements takes the
    # compiler longer than all the wrappers.
    out.append("struct PointerSwap {")
    out.append("    void* glew;  // GLEW's pointer variable")
    out.append("    void* hook;")
    out.append("    void* real;  // where the wrapper finds the real entry point")
    out.append("};")
    out.append("static const PointerSwap kPointerSwaps[] = {")
    for name, glew, _, _, _ in pointers:
        out.append("    {&%s, reinterpret_cast<void*>(hook_%s), &real_%s}," % (glew, name, name))
    out.append("};")
    out.append("")
    out.append("static void swapGlewPointers() {")
    out.append("    for (const PointerSwap& swap : kPointerSwaps) {")
    out.append("        void* loaded = nullptr;")
    out.append("        std::memcpy(&loaded, swap.glew, sizeof loaded);")
    out.append("        if (!loaded || loaded == swap.hook) continue;")
    out.append("        std::memcpy(swap.real, &loaded, sizeof loaded);")
    out.append("        std::memcpy(swap.glew, &swap.hook, sizeof loaded);")
    out.append("    }")
    out.append("}")
    return "\n".join(out) + "\n"


def main(header, output):
    with open(header) as f:
        text = generate(f.read(), os.path.basename(header))
    with open(output, "w") as f:
        f.write(text)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: generate_gl_hooks.py path/to/GL/glew.h path/to/GlHooks.inc")
    main(sys.argv[1], sys.argv[2])
