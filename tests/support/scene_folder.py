"""Scene working folders for the script tests: a fixture's files with the program's shader files and
the demo's textures beside them, as the program finds them in its data folder."""
import os
import shutil

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def _link_files(source, folder, extension=""):
    """Links every file of `source` ending in `extension` into `folder`, except where `folder`
    already has a file of that name."""
    os.makedirs(folder, exist_ok=True)
    for name in sorted(os.listdir(source)):
        target = os.path.join(folder, name)
        if name.endswith(extension) and not os.path.lexists(target):
            os.symlink(os.path.join(source, name), target)


def prepare_scene_folder(folder, fixture=None, shaders=True, files=None):
    """Lays out `folder` as the program's working folder and returns it: the fixture folder's files
    (when one is given), the program's shader files (unless `shaders` is false) and the demo's
    textures (textures/) linked in beside them where the fixture has no file of that name, then
    `files` written over them (path relative to the folder -> str or bytes). A linked file is
    replaced, never written through."""
    if fixture is not None:
        shutil.copytree(fixture, folder, dirs_exist_ok=True)
    if shaders:
        _link_files(os.path.join(ROOT, "shaders"), folder, ".fx")
    _link_files(os.path.join(ROOT, "demo", "textures"), os.path.join(folder, "textures"))
    for relative, contents in (files or {}).items():
        path = os.path.join(folder, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if os.path.lexists(path):
            os.remove(path)
        with open(path, "wb" if isinstance(contents, bytes) else "w") as file:
            file.write(contents)
    return folder
