// Runs a WebAssembly program under Node's WASI as a console process runs:
//   node --experimental-wasi-unstable-preview1 --no-warnings wasi_run.mjs PROGRAM.wasm [ARG]...
// with this process's standard streams, environment and file system (the
// root preopened as the root; the tests run both builds from the root, so
// that a relative name means the same file to both), and its exit status.
import { readFileSync } from 'node:fs';
import { WASI } from 'node:wasi';

const [file, ...args] = process.argv.slice(2);
const wasi = new WASI({
    version: 'preview1',
    args: [file, ...args],
    env: process.env,
    preopens: { '/': '/' },
    returnOnExit: true,
});
const imports = wasi.getImportObject ? wasi.getImportObject() : { wasi_snapshot_preview1: wasi.wasiImport };
const module = await WebAssembly.compile(readFileSync(file));
const instance = await WebAssembly.instantiate(module, imports);
try {
    process.exitCode = wasi.start(instance);
} catch (error) {
    // A trap, where the native program would have aborted: its status.
    process.stderr.write(`${file}: ${error}\n`);
    process.exitCode = 134;
}
