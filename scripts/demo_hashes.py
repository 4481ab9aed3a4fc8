#!/usr/bin/env python3
"""Plays every program's demo (or a fixed short run) headless in the virtual clock from the built
game directory and writes the sha256 of its final picture and speaker capture as JSON: what a
change that must keep the game as it is (a restructuring, a speed-up) is held against.

Usage: scripts/demo_hashes.py [out.json]   (from the project root, after a build; GAME=<dir>
names another game directory). Exit status 1 when the game directory is missing."""
import hashlib, json, os, shutil, struct, subprocess, sys, tempfile

GAME = os.environ.get('GAME') or os.path.join(os.getcwd(), 'build', 'game')
RUNS = {  # name: (program, arguments, key script lines, stage code of a progress file or None)
    'halvenor': ('halvenor.ovl', ['d'], [], None), 'tobrik': ('tobrik.ovl', ['d'], [], None),
    'quesdale': ('quesdale.ovl', ['d'], [], None), 'lumvane': ('lumvane.ovl', ['d'], [], None),
    'lumorra': ('lumorra.ovl', ['d'], [], None), 'zendrel': ('zendrel.ovl', ['d'], [], None),
    'kethmor': ('kethmor.ovl', ['d'], [], None), 'varnoks': ('varnoks.ovl', ['d'], [], None),
    'vantu': ('vantu.ovl', ['d'], [], None), 'gorv': ('gorv.ovl', ['d'], [], None),
    'oru-2-1': ('oru.ovl', ['2', '1', 'd'], [], 6), 'oru-0-0': ('oru.ovl', ['0', '0', 'd'], [], 1),
    'kx1-intro': ('kx1.ovl', ['1'], [], None), 'title': ('title.ovl', [], [], None),
    'spins': ('spins.ovl', [], [], None), 'credits': ('credits.ovl', [], [], None),
    'zenfin': ('zenfin.ovl', [], ['12 x'], 11), 'tarlux': ('tarlux.ovl', [], [], None),
}


def record(stage_code):
    """A new game's record (energy 100 of 100, difficulty 1, pod 1, a mark in word 13) at the
    stage code."""
    words = [0] * 26
    words[3] = words[4] = 100
    words[5] = stage_code
    words[12] = 1
    words[13] = 4242
    words[14] = 1
    return struct.pack('<26h', *words)


def sha(path):
    return hashlib.sha256(open(path, 'rb').read()).hexdigest() if os.path.exists(path) else None


def run(name, program, args, keys, code):
    d = tempfile.mkdtemp(prefix='demo.')
    try:
        for f in os.listdir(GAME):
            os.symlink(os.path.join(GAME, f), os.path.join(d, f))
        if code is not None:
            open(os.path.join(d, 'misc2.kvd'), 'wb').write(record(code))
        open(os.path.join(d, 'keys.txt'), 'w').write('\n'.join(keys) + '\n')
        cap = os.path.join(d, 'cap')
        os.mkdir(cap)
        env = {k: v for k, v in os.environ.items()
               if not k.startswith('KVD_') and k not in ('DISPLAY', 'WAYLAND_DISPLAY')}
        env.update(KVD_VIDEO='none', KVD_CLOCK='virtual', KVD_KEYS=os.path.join(d, 'keys.txt'),
                   KVD_CAPTURE=cap, KVD_TIME_LIMIT='900')
        rc = subprocess.run(['./' + program] + args, cwd=d, env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            timeout=300).returncode
        return {'rc': rc, 'final': sha(os.path.join(cap, 'final.png')),
                'speaker': sha(os.path.join(cap, 'speaker.wav'))}
    finally:
        shutil.rmtree(d, ignore_errors=True)


def main():
    if not os.path.isdir(GAME):
        print(f'no game directory {GAME}: build first', file=sys.stderr)
        return 1
    out = {name: run(name, *spec) for name, spec in RUNS.items()}
    text = json.dumps(out, indent=1, sort_keys=True)
    if len(sys.argv) > 1:
        open(sys.argv[1], 'w').write(text + '\n')
    else:
        print(text)
    return 0


if __name__ == '__main__':
    sys.exit(main())
