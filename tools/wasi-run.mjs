// Runs a WebAssembly program of wasm32-wasi under Node.js's WASI, as a
// processor's emulator runs its programs:
//
//   node --no-warnings [--experimental-wasi-unstable-preview1] tools/wasi-run.mjs PROGRAM [ARG...]
//
// PROGRAM gets ARG... as its arguments after its own name, this process's
// environment, and its standard input, output and error, which WASI writes
// through to this process's own files synchronously; its exit status is this
// process's. It is given no directory of the file system. Node 18 needs the
// flag for WASI; --no-warnings keeps Node's note that WASI is experimental
// off standard error, which is the program's.
import { readFile } from 'node:fs/promises';
import { WASI } from 'node:wasi';

const [program, ...args] = process.argv.slice(2);
if (!program) {
  process.stderr.write('usage: node tools/wasi-run.mjs PROGRAM [ARG...]\n');
  process.exit(2);
}
const wasi = new WASI({ version: 'preview1', args: [program, ...args], env: process.env, returnOnExit: true });
const module = await WebAssembly.compile(await readFile(program));
// Node 18 before 18.17 has no getImportObject.
const imports = wasi.getImportObject ? wasi.getImportObject() : { wasi_snapshot_preview1: wasi.wasiImport };
const instance = await WebAssembly.instantiate(module, imports);
process.exitCode = wasi.start(instance);
