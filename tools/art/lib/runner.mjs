// Runs art jobs in parallel with a cache keyed by the hash of every input of a job.
import { spawn } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export function hashOf(...parts) {
  const hash = crypto.createHash('sha256');
  for (const part of parts) hash.update(typeof part === 'string' ? part : JSON.stringify(part));
  return hash.digest('hex');
}

function run(command, args) {
  return new Promise((resolve, reject) => {
    const child = spawn(command, args, { stdio: ['ignore', 'ignore', 'pipe'] });
    let errors = '';
    child.stderr.on('data', (chunk) => { errors += chunk; });
    child.on('error', reject);
    child.on('close', (code) => code === 0 ? resolve() : reject(new Error(`${command} ${args.join(' ')}: ${errors.trim()}`)));
  });
}

class Limiter {
  constructor(count) { this.free = count; this.waiting = []; }
  async use(task) {
    if (this.free === 0) await new Promise((resolve) => this.waiting.push(resolve));
    else this.free--;
    try { return await task(); } finally {
      const next = this.waiting.shift();
      if (next) next(); else this.free++;
    }
  }
}

function copyIfChanged(from, to) {
  if (fs.existsSync(to)) {
    const a = fs.statSync(from), b = fs.statSync(to);
    if (a.size === b.size && fs.readFileSync(from).equals(fs.readFileSync(to))) return;
  }
  fs.mkdirSync(path.dirname(to), { recursive: true });
  fs.copyFileSync(from, to);
}

// A job: { name, renders: { id: svgText }, steps: [...], outputs: [{ path (relative to the
// output root), ...tool options }] }. Renders are all 1080 x 1080 unless a job says otherwise.
export async function runJobs(jobs, { tool, toolHash, cacheDir, outDir, threads }) {
  const limiter = new Limiter(threads || os.availableParallelism());
  let built = 0, reused = 0;
  const workRoot = fs.mkdtempSync(path.join(os.tmpdir(), 'figurio-art-'));
  try {
    await Promise.all(jobs.map(async (job) => {
      const key = hashOf(toolHash, job);
      const cached = path.join(cacheDir, key.slice(0, 2), key);
      const done = path.join(cached, '.done');
      if (!fs.existsSync(done)) {
        const work = path.join(workRoot, key);
        fs.mkdirSync(work, { recursive: true });
        const renders = {};
        await Promise.all(Object.entries(job.renders).map(([id, svg]) => limiter.use(async () => {
          const svgFile = path.join(work, `${id}.svg`);
          const pngFile = path.join(work, `${id}.png`);
          fs.writeFileSync(svgFile, svg);
          await run('rsvg-convert', ['-f', 'png', '-o', pngFile, svgFile]);
          renders[id] = pngFile;
        })));
        // Outputs are staged beside the cache and moved in with one rename, so build trees
        // sharing a cache never see an entry half written by another build.
        const staging = path.join(cacheDir, `.staging-${process.pid}-${key}`);
        fs.rmSync(staging, { recursive: true, force: true });
        fs.mkdirSync(staging, { recursive: true });
        const toolJob = {
          renders,
          steps: job.steps || [],
          outputs: job.outputs.map((output) => ({ ...output, path: path.join(staging, output.path) })),
        };
        const jobFile = path.join(work, 'job.json');
        fs.writeFileSync(jobFile, JSON.stringify(toolJob));
        await limiter.use(() => run(tool, ['job', jobFile]));
        fs.writeFileSync(path.join(staging, '.done'), job.name || '');
        fs.mkdirSync(path.dirname(cached), { recursive: true });
        fs.rmSync(cached, { recursive: true, force: true });
        try {
          fs.renameSync(staging, cached);
        } catch (error) {
          if (!fs.existsSync(done)) throw error;
          fs.rmSync(staging, { recursive: true, force: true });
        }
        fs.rmSync(work, { recursive: true, force: true });
        built++;
      } else {
        reused++;
      }
      for (const output of job.outputs) {
        const from = path.join(cached, output.path), to = path.join(outDir, output.path);
        // An optional layer with nothing visible is left out, so the layer shows nothing.
        if (fs.existsSync(from)) copyIfChanged(from, to);
        else if (output.optional) fs.rmSync(to, { force: true });
        else throw new Error(`${job.name}: ${output.path} was not written`);
      }
    }));
  } finally {
    fs.rmSync(workRoot, { recursive: true, force: true });
  }
  return { built, reused };
}
